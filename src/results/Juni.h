#pragma once
// Places derived from league ranks and knock-out results.
#include <QList>
#include <QStringList>
#include <cstdint>

namespace results_detail {
struct RefChain;
}

// Places 1 to 4 of an event, or of league block `block` of an event played as leagues only:
// entry indexes, -1 where nobody is placed. names and extras, when given, receive the display
// text and extra values of each placed entry ("" for none).
void GetNyushouJuni(int32_t shumoku, int32_t block, QList<int32_t> &places,
                    QStringList *names = nullptr, QStringList *extras = nullptr);

// Places 1 to n (1 <= n <= 32) of the event's only bracket with their display names (followed by
// "[group]" when the place has a group); elements from n on are left as they are. Provisional
// while the final is undecided.
void GetTournamentJuni(int32_t shumoku, int32_t n, QList<int32_t> &places, QStringList &names);

namespace results_detail {
void GetTournamentJuni(int32_t shumoku, int32_t n, QList<int32_t> &places, QStringList &names,
                       RefChain &chain);
}
