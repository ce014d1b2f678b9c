#pragma once
// The certificate rows: one per event, or per league block of an event decided by its league
// alone, with the winner and the issue state of each of four places (shared/dModShoujou.h).
#include <QString>
#include <cstdint>

// Fills the place-name tables, lists the certificate definitions and marks the rows unbuilt.
void InitJuniName();

// Builds the rows when none are built, then takes the winners from the results: a place with a
// result gets its entry and becomes 未発行; the others keep winner and state.
void MakeShoujouList();

// The short row label: the first シングルス becomes 単, or else the first ダブルス becomes 複.
QString AbbrevShumoku(const QString &name);

// One click on a place: 未定 → 未発行 → 発行済 → 未発行. Out-of-range indexes do nothing.
void StepNyushouStatus(int32_t row, int32_t place);
