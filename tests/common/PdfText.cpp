/*
 * Runs poppler's command line tools and turns their output into values a test can compare. A tool
 * that fails to finish shows only in the result: RunTool gives an empty text, from which PdfText
 * stays empty and PdfPages gets -1.
 */
#include "common/PdfText.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace pdf_text {

QString RunTool(const QString &program, const QStringList &args) {
  QProcess p;
  p.start(program, args);
  // Also false when the program could not be started.
  if (!p.waitForFinished(60000))
    return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString Squeezed(QString s) {
  static const QRegularExpression space(QStringLiteral("\\s"));
  s.remove(space);
  return s;
}

QString PdfText(const QString &pdf, Layout layout, int page) {
  QStringList args;
  if (layout == Layout::Physical)
    args << QStringLiteral("-layout");
  if (page > 0)
    args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
         << QString::number(page);
  // The dash sends the text to standard output, where RunTool reads it, instead of to a file.
  args << pdf << QStringLiteral("-");
  return Squeezed(RunTool(QStringLiteral("pdftotext"), args));
}

int PdfPages(const QString &pdf) {
  static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
  const QRegularExpressionMatch m = pages.match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString BuildFile(const QString &name) {
  return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

} // namespace pdf_text
