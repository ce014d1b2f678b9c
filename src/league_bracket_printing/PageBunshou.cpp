#include "league_bracket_printing/PageBunshou.h"

#include "platform/FileService.h"
#include "platform/TextUtil.h"
#include "print_library/PrintLib.h"
#include "print_library/PrintStyle.h"
#include "print_library/Variables.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"

#include <QFileInfo>

void PrintPageBunshou(int32_t page, int32_t pageNo) {
  // The page texts' faces and weights are their own, not those of what the page holds.
  const PrintStyleScope pageTexts;
  // Wide: the first page's number is whatever the file gives.
  const int64_t n = int64_t(pageNo) + FirstPageNo - 1;
  SetVariable(QStringLiteral("頁"),
              n >= 1 ? QStringLiteral("- ") + QString::number(n) + QStringLiteral(" -")
                     : QString());
  const TypInsatsuPage *layout =
      page >= 0 && page < InsatsuSeigyo.Pages.size() ? &InsatsuSeigyo.Pages.at(page) : nullptr;
  for (int i = 0; i < PageMojiMax; ++i) {
    if (!PageMojiAllPages[i] && !(layout && layout->PageMojiOn[i]))
      continue;
    const TypMojiItem &item = PageMoji[i];
    if (item.X == 0 && item.Y == 0)
      PrintBunshouFile(item.Text);
    else
      PrintMojiItem(item);
  }
}

void PrintBunshouFile(const QString &file) {
  if (file.trimmed().isEmpty())
    return;
  QStringList lines;
  const QString path = DataPath + platform::FromWindowsName(file);
  if (!platform::ReadBoundedLines(path, platform::TextItemFileMax, lines)) {
    // A missing file prints nothing; whatever is there under the name and cannot be read (a
    // folder, a FIFO or a device too) is named after the job, as pictures are.
    const QString there = platform::ResolveCaseInsensitive(path);
    if (QFileInfo::exists(there))
      NoteUnprintedFile(there);
    return;
  }
  TypMojiItem item;
  item.Font.clear();
  item.BoldStyle = 0;
  for (const QString &line : lines) {
    const QStringList f = line.split(u',');
    if (f.size() < 7)
      continue;
    bool numbers = true;
    for (int k = 0; k < 6; ++k)
      numbers = numbers && platform::IsNumeric(f.at(k));
    if (!numbers)
      continue;
    item.X = float(platform::ParseNumber(f.at(0)));
    item.Y = float(platform::ParseNumber(f.at(1)));
    item.Height = float(platform::ParseNumber(f.at(2)));
    item.Width = float(platform::ParseNumber(f.at(3)));
    item.Pitch = float(platform::ParseNumber(f.at(4)));
    item.Right = float(platform::ParseNumber(f.at(5)));
    item.Text = f.at(6);
    PrintMojiItem(item);
  }
}
