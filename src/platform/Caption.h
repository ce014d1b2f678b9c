#pragma once
// Texts from data files shown in windows. A button, check box, radio button or group box reads
// "&" in its caption as the mark of a shortcut key, and a tooltip reads a text that looks like
// HTML as HTML: these turn a data text into one that shows exactly as written.
#include <QString>
#include <QTextDocument>

namespace platform {

// The caption of a button, check box, radio button or group box that shows text as written.
inline QString AsCaption(const QString &text) {
  QString caption = text;
  caption.replace(u'&', QStringLiteral("&&"));
  return caption;
}

// A tooltip that shows text as written.
inline QString AsToolTip(const QString &text) {
  if (!Qt::mightBeRichText(text))
    return text;
  return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace platform
