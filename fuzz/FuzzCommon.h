#pragma once
// What every fuzz target shares: a temporary program folder with a data folder, the message and
// end-of-program seams replaced, and module state back to program start for each input.
#include "platform/Ui.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace fuzz {

// The application of a target that draws or shows windows (QGuiApplication or QApplication), on
// the offscreen platform; for LLVMFuzzerInitialize. It is kept to the end of the process:
// destroyed at exit it would outlive what Qt tears down first.
template <typename Application> int StartApplication(int *argc, char ***argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static Application *app = new Application(*argc, *argv);
  (void)app;
  return 0;
}

// The program folder (BasePath) and its data folder (DataPath), both ending in "/". Created on
// first use and removed when the process ends.
QString ProgramDir();
QString DataDir();

// Empties both folders, resets every group of module state, points BasePath and DataPath at
// the folders and installs the seams (messages answer Ok and are not kept; the end of the
// program throws platform::ProgramEnded).
void BeginInput();

// The answer of every message box until the next input (Ok at the start of each).
void SetMessageAnswer(platform::MsgResult answer);

// Writes bytes as they are (no conversion) to dir + name.
void WriteBytes(const QString &dir, const QString &name, const QByteArray &bytes);

// Copies a file of the sample program folder into dir.
void CopySample(const QString &relative, const QString &dir);

// Runs body; an end of the program (ProgramEnded) is an expected outcome of bad input.
void RunGuarded(const std::function<void()> &body);

// The input cut into `parts` pieces at NUL bytes; missing pieces are empty, and whatever
// follows the last separator stays in the last piece.
QList<QByteArray> SplitInput(const uint8_t *data, size_t size, int parts);

} // namespace fuzz
