#include "league_bracket_printing/SeedOrder.h"

// Beyond this the order would overflow the draw numbers; brackets stop at 128 lines.
constexpr int32_t kMaxSeedOrder = 1 << 16;

QList<int32_t> StandardSeedOrder(int32_t n) {
  QList<int32_t> order{1, 2};
  while (order.size() < n && order.size() < kMaxSeedOrder) {
    const int32_t sum = int32_t(2 * order.size()) + 1;
    QList<int32_t> next;
    next.reserve(2 * order.size());
    for (qsizetype i = 0; i < order.size(); ++i) {
      const int32_t x = order.at(i);
      if (i % 2 == 0)
        next << x << sum - x;
      else
        next << sum - x << x;
    }
    order = next;
  }
  return order;
}
