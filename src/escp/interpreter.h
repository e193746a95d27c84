// The ESC/P interpreter of a 9-pin printer of the Epson FX class: a byte
// stream becomes the strikes and text runs of a printout (escp/printout.h).
//
// What it renders:
//   text        bytes 20h..7Eh and 80h..FFh, one CP866 character a cell of
//               1/10 inch; ESC E / ESC F emphasized on and off (each
//               character struck twice, the second 1/120 inch to the right);
//               the emphasized bit of ESC !
//   CR          back to the left end of the line
//   LF, VT      down one line (the line spacing), back to the left end
//   FF          to the top of the next page, back to the left end (on one
//               continuous strip the form is still 11 inches long)
//   BS          back one cell, never past the left end
//   HT          to the next default tab, every 8 cells; none past the line
//   ESC 0 1 2   line spacing 1/8, 7/72 and 1/6 inch
//   ESC 3 n     line spacing n/216 inch;  ESC A n  n/72 inch
//   ESC J n     down n/216 inch at once, staying in place across
//   ESC * m nL nH data   nL + 256 nH columns of graphics, one byte each,
//               bit 7 the top pin; m = 0..7 at 60, 120, 120, 240, 80, 72,
//               90, 144 dots an inch
//   ESC K L Y Z the same at modes 0, 1, 2, 3 (or as ESC ? reassigned them)
//   ESC $ nL nH across to n/60 inch;  ESC \ nL nH  across by n/120 inch
//   ESC @       start state: 1/6 inch spacing, no emphasis, back to the left
//               end, the graphics modes of ESC K L Y Z as they came
// Graphics columns and characters past the right end of the print line are
// dropped, as the printer drops them. Every other ESC command is read past
// by its length, or as two bytes when this printer family has no such
// command, and named once in the notes; other control codes are ignored
// (those that change the character width are named in the notes). A
// command cut off by the end of the stream is named and nothing of it is
// printed; no byte past the end is ever read.
//
// Paper: the narrow print line (8 inches) or the wide one (13.6 inches), or
// chosen: the narrow one when every dot and every character that is not a
// blank lies within it, else the wide one. A point Y down the strip lies on
// page Y / page_length + 1, at Y mod page_length, wherever the perforation
// falls; page_length 0 keeps one continuous strip. The first line prints
// top_margin down the strip, and a form feed goes as far down the next
// form. With keep_lines_whole, a line (a graphics command's pins, a run of
// characters' cells) that would cross the perforation or start above a
// page's margin is moved down to the margin of the next page (or of its
// own), and the head with it: a person feeding the paper. Bounds: nothing
// past page max_pages (the reading stops there), no more than
// max_characters_per_page characters a page; each bound reached is a note.
//
// The head only ever moves down the paper, so a sink gets the strikes and
// texts page by page (a band's lower pins may already stand on the next
// page while text of its line comes after), and every strike lies at most
// 7 pins above any strike made before it.
#pragma once

#include <string_view>

#include "escp/printout.h"

namespace radix::escp {

// The whole printout in memory.
Printout InterpretStream(std::string_view bytes, const InterpretOptions& options);
// The printout into the sink as it is made, so that only the sink decides
// what is kept: the stream is read twice, once for the layout (the paper,
// the pages, the notes), which goes to the sink's Start and is returned,
// then for the strikes and texts.
Printout InterpretStream(std::string_view bytes, const InterpretOptions& options, PrintoutSink& sink);
// The two readings apart: the layout alone (nothing kept of the strikes
// and texts), then the strikes and texts into a sink, which gets the
// layout first.
Printout InterpretLayout(std::string_view bytes, const InterpretOptions& options);
void InterpretInto(std::string_view bytes, const InterpretOptions& options, const Printout& layout,
                   PrintoutSink& sink);

}  // namespace radix::escp
