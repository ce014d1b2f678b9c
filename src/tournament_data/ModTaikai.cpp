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
  const int32_t n = std::min<int32_t>(OptionCount, int32_t(Options.size()));
  for (int32_t i = 0; i < n; ++i)
    if (Options.at(i) == s)
      return true;
  return false;
}

double ParseDbl(const QString &s, double defaultValue) {
  return platform::ParseNumber(s, defaultValue);
}

int32_t ParseLng(const QString &s, int32_t defaultValue) {
  if (!platform::IsNumeric(s))
    return defaultValue;
  return platform::RoundToLong(platform::ParseNumber(s));
}

void SplitToVarArray(const QString &text, std::initializer_list<VarSlot> dests) {
  const QStringList fields = text.isEmpty() ? QStringList() : text.split(u',');
  qsizetype i = 0;
  for (const VarSlot &target : dests) {
    const QString f = i < fields.size() ? fields.at(i) : QString();
    ++i;
    const bool numeric = platform::IsNumeric(f);
    const double v = numeric ? platform::ParseNumber(f) : 0.0;
    std::visit(
        [&](auto *dest) {
          using T = std::remove_pointer_t<decltype(dest)>;
          if (dest == nullptr)
            return;
          if constexpr (std::is_same_v<T, QString>)
            *dest = f;
          else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
            *dest = T(v);
          else if constexpr (std::is_same_v<T, int32_t>)
            *dest = platform::RoundToLong(v);
          else
            *dest = platform::RoundToInteger(v);
        },
        target);
  }
}
