#include "print_library/Gaiji.h"

#include "platform/FileService.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "shared/dModPrint.h"

namespace {

int32_t FieldNumber(const QString &field) {
  return platform::RoundToLong(platform::LeadingNumber(field));
}

} // namespace

void ReadGaijiTeigi(const QString &path) {
  GaijiCount = 0;
  Gaiji.clear();
  GaijiIndex.clear();
  const QString file = platform::ResolveCaseInsensitive(path);
  if (!platform::FileExists(file))
    return;
  QStringList lines;
  if (!platform::ReadLines(file, lines)) {
    // A table that is there but cannot be read is said: the job prints the characters it would
    // have composed as they are.
    platform::ShowMessage(QStringLiteral("外字定義ファイルを読み込めません\n") + file,
                          QStringLiteral("印刷"), platform::MsgIcon::Exclamation);
    return;
  }
  for (const QString &line : std::as_const(lines)) {
    const QStringList f = line.split(u',');
    // A line without its count, with a negative count or with fewer fields than its parts
    // need cannot be drawn: it is left out.
    if (f.size() < 2)
      continue;
    const int32_t count = FieldNumber(f.at(1));
    if (count < 0 || (f.size() - 2) / 5 < count)
      continue;
    TypGaiji g;
    g.Moji = f.at(0);
    g.PartCount = count;
    for (int32_t k = 0; k < count; ++k) {
      const qsizetype b = 2 + 5 * qsizetype(k);
      TypGaijiPart part;
      part.X = FieldNumber(f.at(b));
      part.Y = FieldNumber(f.at(b + 1));
      part.W = FieldNumber(f.at(b + 2));
      part.H = FieldNumber(f.at(b + 3));
      part.Moji = f.at(b + 4);
      g.Parts.append(part);
    }
    Gaiji.append(g);
    ++GaijiCount;
  }
  // Every printed character is looked up: a table of many lines is not walked for each.
  GaijiIndex = platform::FirstIndexOf(GaijiCount, [](int32_t i) { return Gaiji.at(i).Moji; });
}

int32_t FindGaiji(const QString &c) { return GaijiIndex.value(c, -1); }
