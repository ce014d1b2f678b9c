/*
 * Gives the file readers their common ground: a fatal exit with a message, the option test, and
 * the conversion of text fields to numbers. SplitToVarArray walks a comma-separated text once and
 * hands each field to the next destination, whose type decides between copying, viewing and
 * parsing. A view destination points into the caller's text, so it must not be used after that
 * text is gone.
 */
#include "tournament_data/ModTaikai.h"

#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "shared/dModTaikai.h"

#include <QStringList>

void StopWithError(const QString &caption, const QString &message) {
  platform::ShowMessage(message, caption, platform::MsgIcon::None, platform::MsgButtons::Ok);
  platform::EndProgram(1);
}

bool IsOption(const QString &s) {
  // Setting OptionCount to 0 does not empty Options, so entries beyond the count may be left from
  // an earlier tournament and must not match.
  const int32_t n = std::min<int32_t>(OptionCount, int32_t(Options.size()));
  for (int32_t i = 0; i < n; ++i)
    if (Options.at(i) == s)
      return true;
  return false;
}

double ParseDbl(QStringView s, double defaultValue) {
  return platform::ParseNumber(s, defaultValue);
}

int32_t ParseLng(QStringView s, int32_t defaultValue) {
  // Whole numbers take the direct path; other numeric text is rounded, so "2.5" gives 2 and "3.5"
  // gives 4.
  int32_t whole;
  if (platform::TryParseWhole(s, whole))
    return whole;
  double v;
  if (!platform::TryParseNumber(s, v))
    return defaultValue;
  return platform::RoundToLong(v);
}

void SplitToVarArray(QStringView text, std::initializer_list<VarSlot> dests) {
  // The fields are cut one by one as views of the text; only text destinations take a copy and
  // only numeric destinations parse their field.
  qsizetype at = 0;
  // Once the last comma is passed, the remaining destinations get a null view: "a," with three
  // text destinations gives "a", an empty text and a null one.
  bool more = !text.isEmpty();
  for (const VarSlot &target : dests) {
    QStringView f;
    if (more) {
      const qsizetype comma = platform::FindChar(text, u',', at);
      f = text.sliced(at, (comma < 0 ? text.size() : comma) - at);
      more = comma >= 0;
      at = comma + 1;
    }
    std::visit(
        [&](auto *dest) {
          using T = std::remove_pointer_t<decltype(dest)>;
          // A null destination skips its field; the position has already moved on, so later
          // destinations stay aligned.
          if (dest == nullptr)
            return;
          if constexpr (std::is_same_v<T, QString>) {
            *dest = f.isNull() ? QString() : f.toString();
          } else if constexpr (std::is_same_v<T, QStringView>) {
            *dest = f;
          } else {
            if constexpr (std::is_same_v<T, int32_t>) {
              if (platform::TryParseWhole(f, *dest))
                return;
            }
            const double v = platform::ParseNumber(f, 0.0);
            if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
              *dest = T(v);
            else if constexpr (std::is_same_v<T, int32_t>)
              *dest = platform::RoundToLong(v);
            else
              *dest = platform::RoundToInteger(v);
          }
        },
        target);
  }
}
