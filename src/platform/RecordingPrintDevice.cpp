/*
 * Keeps a log of device calls in place of drawing. Setters store their value first and drawing
 * calls open the document on demand; both then go through one function that copies the font,
 * colour and width in force into the entry. A drawing call that cannot open a document leaves no
 * entry.
 */
#include "platform/RecordingPrintDevice.h"

namespace platform {

void RecordingPrintDevice::Record(const QString &op, QList<double> n, const QString &text) {
  PrintCall c;
  c.op = op;
  c.n = std::move(n);
  c.text = text;
  c.font = font_;
  c.color = color_;
  c.width = drawWidth_;
  // page_ keeps its last value after a document closes, so open_ decides: after a two-page
  // document a colour change is logged with page 0, while pages() still returns 2.
  c.page = open_ ? page_ : 0;
  calls.append(c);
}

QList<PrintCall> RecordingPrintDevice::Of(const QString &op) const {
  QList<PrintCall> out;
  for (const PrintCall &c : calls)
    if (c.op == op)
      out.append(c);
  return out;
}

QStringList RecordingPrintDevice::Texts() const {
  QStringList out;
  for (const PrintCall &c : calls)
    if (c.op == QLatin1String("TextOut"))
      out.append(c.text);
  return out;
}

void RecordingPrintDevice::SetPaperSize(int code) {
  if (open_)
    return;
  paper_ = code;
  Record("Paper", {double(code)});
}

void RecordingPrintDevice::SetOrientation(int orientation) {
  if (open_)
    return;
  orientation_ = orientation;
  Record("Orientation", {double(orientation)});
}

// Unlike paper and orientation, the copy count can change while a document is open.
void RecordingPrintDevice::SetCopies(int copies) {
  copies_ = copies;
  Record("Copies", {double(copies)});
}

bool RecordingPrintDevice::BeginDocument() {
  if (open_)
    return true;
  if (!available)
    return false;
  open_ = true;
  page_ = 1;
  Record("Begin");
  return true;
}

void RecordingPrintDevice::NewPage() {
  if (!BeginDocument())
    return;
  // Without an open document the call above has just set page 1, so the log shows Begin on page 1,
  // then NewPage on page 2.
  ++page_;
  Record("NewPage");
}

bool RecordingPrintDevice::EndDocument() {
  if (!open_)
    return true;
  // Closed before recording, so the End entry carries page 0; a failing end adds no entry and
  // counts as abandoned.
  open_ = false;
  if (endFails) {
    ++documentsAbandoned;
    return false;
  }
  Record("End");
  ++documentsSent;
  return true;
}

void RecordingPrintDevice::AbandonDocument() {
  if (!open_)
    return;
  // Recorded while still open, so the entry carries the page reached.
  Record("Abandon");
  open_ = false;
  ++documentsAbandoned;
}

void RecordingPrintDevice::PrintBlank(const QString &s) {
  if (!BeginDocument())
    return;
  Record("Blank", {}, s);
}

void RecordingPrintDevice::SetForeColor(int32_t rgb) {
  color_ = rgb;
  Record("Color", {double(rgb)});
}

void RecordingPrintDevice::SetDrawWidth(int32_t pixels) {
  drawWidth_ = pixels;
  Record("DrawWidth", {double(pixels)});
}

void RecordingPrintDevice::SelectFont(const DeviceFont &font) {
  font_ = font;
  Record("Font", {double(font.height), double(font.width), double(font.weight)}, font.face);
}

void RecordingPrintDevice::TextOut(int32_t x, int32_t y, const QString &text) {
  if (!BeginDocument())
    return;
  Record("TextOut", {double(x), double(y)}, text);
}

void RecordingPrintDevice::Line(float x1, float y1, float x2, float y2) {
  if (!BeginDocument())
    return;
  Record("Line", {x1, y1, x2, y2});
}

bool RecordingPrintDevice::PaintPicture(const QString &file, float x, float y, float w, float h) {
  if (!BeginDocument())
    return false;
  Record("Picture", {x, y, w, h}, file);
  return true;
}

} // namespace platform
