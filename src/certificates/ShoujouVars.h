#pragma once
// The substitution variables a certificate's templates read: per place, per team sheet, per
// winner and per printed member.
#include <QString>
#include <array>
#include <cstdint>

// The winner's names and clubs as the sheets use them (empty names already take their club).
struct ShoujouNames {
  std::array<QString, 3> Name;
  std::array<QString, 3> Club;
};

// Per place, before any sheet: tournament, dates, edition, place names, event; clears the
// team name, group and every name and club variable.
void SetShoujouPlaceVars(int32_t row, int32_t place);

// The place named by the fourth place of an event whose first bracket has no third-place match
// is the third.
int32_t ShoujouNamePlace(int32_t row, int32_t place);

// Per sheet s of a team event's place: team name and the member lists of every division, the
// 選手 list rotated by s over its filled names. A place without a team clears them.
void SetShoujouTeamVars(int32_t shumoku, int32_t winner, int32_t sheet);

// The winner's entry resolved and split; sets "&グループ". No winner gives empty names.
ShoujouNames ResolveShoujouWinner(int32_t shumoku, int32_t winner);

// Per printed sheet: the pair and trio names rotated so that member m comes first, or the
// single's name and club. lastMember is 0 for singles and teams, 1 for pairs, 2 for trios.
void SetShoujouMemberVars(const ShoujouNames &names, int32_t lastMember, int32_t member,
                          bool teamEvent);

// After a team event's place: every division list of the event becomes "".
void ClearShoujouTeamVars(int32_t shumoku);

// The last member number of an event's entries: 1 for 複, 2 for ３人, else 0.
int32_t ShoujouLastMember(const QString &kind);
