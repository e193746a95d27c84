// The reports' data as JSON Lines (UTF-8, one object a line, LF), for
// radix-tool's --format jsonl: the numbers behind a printout, for users who
// want them and as the proof that each printout is made from its data.
//
// The transit graph: one line per dot row that reaches the paper (rows
// 0..695, 87 bands of 8; rows 696..700 are drawn but never printed):
//   {"row":0,"moment":-0.081...,"date":"1991-11-21","hour":0.000000,
//    "aspects":[{"natal":0,"natal_name":"Sun","transit":2,"transit_name":"Mercury",
//                "aspect":1,"difference":-0.512345}],
//    "events":[{"natal":0,...,"aspect":1,"entered":true}]}
// moment: what the row's differences stand for (Julian centuries, 12
// decimals); date and hour: the Greenwich date of the row's time point, which
// the day ticks go by; aspect: the aspect code (within 2 degrees, as the
// dot's side and the label take it); difference: degrees from exact, -1..+1,
// 6 decimals. events: on the first row of a time point, each aspect that
// entered or left the one-degree orb since the point before.
//
// The progression table: one line per year 0..100:
//   {"year":1964,"moment":...,"changed":true,"bodies":[{"body":0,"body_name":"Sun",
//    "sign":1,"house":3,"progressed":[{"object":2,"code":-4}],
//    "natal":[{"object":0,"code":3}]}, ...]}
// the state at the progressed moment that stands for the 1st of January
// after that year (year 0: the birth year, the state the first block is
// measured against); sign and house 0 when not computed; code: the signed
// aspect code (its sign flips in the year the aspect becomes exact), only
// the codes that are not 0; changed: the state differs from the year before
// (the years with a block of their own).
//
// The state matrix: one line per degree 0..359:
//   {"degree":10,"sign":1,"items":[{"kind":"object","object":0,"object_name":"Sun",
//    "longitude":10.500000,"text":"0-СОЛ"},
//    {"kind":"point","object":0,...,"aspect":2,"longitude":70.500000,"text":"60-СОЛ"},
//    {"kind":"midpoint","object":0,...,"other":1,"other_name":"Moon",...,"text":"СОЛ*ЛУН"}]}
#pragma once

#include <string>

#include "reports/progression_table.h"
#include "reports/state_matrix.h"
#include "reports/transit_graph.h"

namespace radix {

std::string TransitGraphJsonLines(const TransitGraphData& data);
std::string ProgressionTableJsonLines(const ProgressionTableData& data);
std::string StateMatrixJsonLines(const MatrixDegrees& degrees);

}  // namespace radix
