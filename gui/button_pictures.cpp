#include "gui/button_pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

namespace pelmo {
namespace {

// Every picture is designed on a square of this many units.
constexpr double kUnits = 16.0;

const wxColour kInk(64, 64, 64);
const wxColour kDiskBlue(40, 80, 150);
const wxColour kShutter(205, 210, 218);
const wxColour kLabelWhite(250, 250, 250);
const wxColour kPlusGreen(30, 140, 50);
const wxColour kSheet(255, 255, 255);
const wxColour kBullet(0, 0, 128);
const wxColour kGearGrey(95, 100, 110);

void SetPen(wxGraphicsContext& gc, const wxColour& colour, double width) {
  gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(colour).Width(width).Join(wxJOIN_ROUND).Cap(wxCAP_ROUND)));
}

void DrawDisk(wxGraphicsContext& gc) {
  // The body with its corner cut, the shutter above, the label below.
  wxGraphicsPath body = gc.CreatePath();
  body.MoveToPoint(1.5, 1.5);
  body.AddLineToPoint(11.5, 1.5);
  body.AddLineToPoint(14.5, 4.5);
  body.AddLineToPoint(14.5, 14.5);
  body.AddLineToPoint(1.5, 14.5);
  body.CloseSubpath();
  SetPen(gc, kDiskBlue.ChangeLightness(70), 1);
  gc.SetBrush(kDiskBlue);
  gc.DrawPath(body);
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(kShutter);
  gc.DrawRectangle(4, 1.5, 7, 4.5);
  gc.SetBrush(kDiskBlue);
  gc.DrawRectangle(8.5, 2.3, 1.6, 3);
  gc.SetBrush(kLabelWhite);
  gc.DrawRectangle(3.5, 8.5, 9, 6);
  // The plus: into the list.
  gc.SetBrush(kPlusGreen);
  SetPen(gc, kLabelWhite, 0.8);
  gc.DrawEllipse(8, 8, 8, 8);
  SetPen(gc, kLabelWhite, 1.6);
  gc.StrokeLine(12, 9.8, 12, 14.2);
  gc.StrokeLine(9.8, 12, 14.2, 12);
}

void DrawPaperClip(wxGraphicsContext& gc) {
  // A clip of nested bends, upright, then turned as it lies on a sheet.
  gc.Translate(8, 8);
  gc.Rotate(std::numbers::pi / 4);
  gc.Translate(-8.25, -8);
  wxGraphicsPath clip = gc.CreatePath();
  clip.MoveToPoint(7, 4.5);
  clip.AddLineToPoint(7, 11);
  clip.AddArc(8.25, 11, 1.25, std::numbers::pi, 0, false);
  clip.AddLineToPoint(9.5, 3.5);
  clip.AddArc(7.5, 3.5, 2, 0, std::numbers::pi, false);
  clip.AddLineToPoint(5.5, 12);
  clip.AddArc(8.25, 12, 2.75, std::numbers::pi, 0, false);
  clip.AddLineToPoint(11, 5);
  SetPen(gc, kInk, 1.4);
  gc.StrokePath(clip);
}

void DrawSheetWithLines(wxGraphicsContext& gc) {
  wxGraphicsPath sheet = gc.CreatePath();
  sheet.MoveToPoint(2.5, 0.5);
  sheet.AddLineToPoint(10, 0.5);
  sheet.AddLineToPoint(13.5, 4);
  sheet.AddLineToPoint(13.5, 15.5);
  sheet.AddLineToPoint(2.5, 15.5);
  sheet.CloseSubpath();
  SetPen(gc, kInk, 1);
  gc.SetBrush(kSheet);
  gc.DrawPath(sheet);
  wxGraphicsPath corner = gc.CreatePath();
  corner.MoveToPoint(10, 0.5);
  corner.AddLineToPoint(10, 4);
  corner.AddLineToPoint(13.5, 4);
  gc.StrokePath(corner);
  SetPen(gc, kDiskBlue, 1.2);
  for (const double y : {7.0, 9.5, 12.0}) gc.StrokeLine(4.8, y, 11.2, y);
}

void DrawBulletList(wxGraphicsContext& gc) {
  for (const double y : {3.0, 8.0, 13.0}) {
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(kBullet);
    gc.DrawEllipse(0.8, y - 1.7, 3.4, 3.4);
    SetPen(gc, kInk, 1.8);
    gc.StrokeLine(6.5, y, 14.8, y);
  }
}

void DrawGear(wxGraphicsContext& gc) {
  constexpr int kTeeth = 8;
  constexpr double kOuter = 7.6;
  constexpr double kInner = 5.6;
  constexpr double kHole = 2.4;
  // Each tooth stands on the rim for a third of its step, narrowing outwards.
  std::vector<wxPoint2DDouble> outline;
  const double step = 2 * std::numbers::pi / kTeeth;
  for (int tooth = 0; tooth < kTeeth; ++tooth) {
    const double middle = tooth * step;
    const std::pair<double, double> corners[] = {{middle - step * 0.30, kInner}, {middle - step * 0.17, kOuter},
                                                 {middle + step * 0.17, kOuter}, {middle + step * 0.30, kInner}};
    for (const auto& [angle, radius] : corners) {
      outline.emplace_back(8 + radius * std::cos(angle), 8 + radius * std::sin(angle));
    }
  }
  wxGraphicsPath gear = gc.CreatePath();
  gear.MoveToPoint(outline.front());
  for (const wxPoint2DDouble& corner : outline) gear.AddLineToPoint(corner);
  gear.CloseSubpath();
  gear.AddCircle(8, 8, kHole);
  SetPen(gc, kGearGrey.ChangeLightness(70), 0.8);
  gc.SetBrush(kGearGrey);
  gc.DrawPath(gear, wxODDEVEN_RULE);
}

void Draw(Picture picture, wxGraphicsContext& gc) {
  switch (picture) {
    case Picture::SaveToList: return DrawDisk(gc);
    case Picture::AttachFile: return DrawPaperClip(gc);
    case Picture::FileList: return DrawSheetWithLines(gc);
    case Picture::RecipientList: return DrawBulletList(gc);
    case Picture::Settings: return DrawGear(gc);
  }
}

// Draws the picture afresh for every size asked, so that a scaled screen
// gets as many pixels as it shows.
class DrawnPicture : public wxBitmapBundleImpl {
 public:
  DrawnPicture(Picture picture, int side) : picture_(picture), side_(side) {}

  wxSize GetDefaultSize() const override { return {side_, side_}; }
  wxSize GetPreferredBitmapSizeAtScale(double scale) const override {
    const int side = static_cast<int>(std::lround(side_ * scale));
    return {side, side};
  }
  wxBitmap GetBitmap(const wxSize& size) override {
    auto [drawn, fresh] = drawn_.try_emplace({size.GetWidth(), size.GetHeight()});
    if (fresh) drawn->second = wxBitmap(Render(size));
    return drawn->second;
  }

 private:
  wxImage Render(const wxSize& size) const {
    wxImage image(size);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), size.GetWidth() * size.GetHeight(), 0);
    {
      std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
      gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
      gc->Scale(size.GetWidth() / kUnits, size.GetHeight() / kUnits);
      Draw(picture_, *gc);
    }  // the image holds the drawing once its context is gone
    return image;
  }

  Picture picture_;
  int side_;
  std::map<std::pair<int, int>, wxBitmap> drawn_;
};

}  // namespace

wxBitmapBundle PictureBundle(Picture picture, int side) {
  return wxBitmapBundle::FromImpl(new DrawnPicture(picture, side));
}

}  // namespace pelmo
