// The chart wheel's drawing steps, shared by its parts.
#pragma once

#include <utility>
#include <vector>

#include "canvas/canvas.h"
#include "wheel/wheel_layout.h"

namespace radix::wheel {

inline constexpr canvas::Colour kInk = canvas::Grey(0.1);
inline constexpr canvas::Colour kTransitInk = {0.05, 0.30, 0.45};
inline constexpr canvas::Colour kTransitGround = {0.95, 0.96, 0.98};  // the transit ring's tint

// The canvas and the faces the wheel draws with.
struct WheelPainter {
  explicit WheelPainter(canvas::Canvas& c);
  canvas::FaceId FaceForGlyph(double size);
  // A face of the text font at `size`, made once.
  canvas::FaceId FaceOfSize(double size, bool bold);
  // The widths of labels set at `size`.
  LabelWidth LabelWidthOf(double size);

  canvas::Canvas& canvas;
  canvas::FaceId sign_face, angle_face, label_face, small_face, number_face, text_face, title_face;
  struct SizedFace {
    double size;
    bool bold;
    canvas::FaceId face;
  };
  std::vector<SizedFace> faces;
};

canvas::Colour AspectColour(AspectKind kind);

// Rings, zodiac, houses, aspects and objects.
void DrawWheelPicture(WheelPainter& p, const WheelLayout& layout, const WheelRequest& request);
// The header above the wheel and the legend below it.
void DrawHeaderAndLegend(WheelPainter& p, const WheelLayout& layout, const WheelRequest& request);
// The layout of the request's wheel, its labels measured in the page's
// font.
WheelLayout LayOutOnPage(const WheelRequest& request);
// The positions table and the aspect grid, right of the wheel.
void DrawTable(WheelPainter& p, const WheelRequest& request);
// An object's name in the legend and the table, UTF-8.
std::string ObjectName(ObjectId object, const WheelRequest& request);
void DrawLegendGlyph(WheelPainter& p, ObjectId object, Point at, double size);

}  // namespace radix::wheel
