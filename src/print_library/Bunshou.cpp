/*
 * Rebuilds the shared template table in one pass over the file, with `current` naming the template
 * that receives text lines. The entries are also chained through NextIndex from Head, in file
 * order.
 */
#include "print_library/Bunshou.h"

#include "platform/FileService.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "print_library/Trace.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"

void ReadBunshouFile(const QString &file) {
  // Reset before any check, so a missing or unreadable file leaves no templates of an earlier one.
  Bunshou = TypBunshou{};
  Bunshou.FileName = file;
  BunshouChanged = false;
  const QString path = BasePath + platform::FromWindowsName(file);
  WriteTrace(QStringLiteral("文章ファイル=") + path);
  if (file.isEmpty() || !platform::FileExists(path))
    return;

  platform::LineReader in;
  if (!in.openBounded(path, platform::TemplateFileMax)) {
    // A file that is there but cannot be read (or is far larger than a template file) is said;
    // the dialogs offer no templates, as without the file.
    platform::ShowMessage(QStringLiteral("文章ファイルを読み込めません\n") + path,
                          QStringLiteral("文章ファイル読み込み"), platform::MsgIcon::Exclamation);
    return;
  }
  const QString nameKey = QStringLiteral("文章名＝");
  // No template is open yet; lines before the first heading are dropped.
  int32_t current = -1;
  while (!in.atEnd()) {
    const QString line = in.next();
    WriteTrace(QStringLiteral("[文章ファイル]") + line);
    if (platform::ToWide(line.left(4)) == nameKey) {
      const int32_t i = Bunshou.Count;
      const QString name = line.mid(4);
      // The first template overwrites element 0 of the fresh table, later ones are appended, so an
      // index always equals the count before it.
      if (i == 0) {
        Bunshou.Name[0] = name;
        Bunshou.Text[0].clear();
        Bunshou.Flag[0] = false;
        Bunshou.NextIndex[0] = i + 1;
      } else {
        Bunshou.Name.append(name);
        Bunshou.Text.append(QString());
        Bunshou.Flag.append(false);
        Bunshou.NextIndex.append(i + 1);
      }
      ++Bunshou.Count;
      current = i;
    } else if (current >= 0) {
      QString &text = Bunshou.Text[current];
      // Blank lines before the first text vanish, later ones stay: "", "A", "", "B" gives
      // "A\r\n\r\nB".
      if (text.isEmpty())
        text = line;
      else
        text += QStringLiteral("\r\n") + line;
    }
  }
  if (Bunshou.Count >= 1) {
    Bunshou.Head = 0;
    // Ends the chain: three templates get 1, 2 and -1.
    Bunshou.NextIndex[Bunshou.Count - 1] = -1;
  }
  WriteTrace(QStringLiteral("[文章ファイル_Closed]"));
}
