#pragma once
// The display record of one individual match of a tie (TeamShiaiMeisai in shared/dModTeam.h):
// players, games won and scores, read from the side printed on the left.
#include <QString>
#include <cstdint>

struct TypTeamShumoku;

// Team event `teamShumoku`, null when the team data do not hold it.
const TypTeamShumoku *TeamEventAt(int32_t teamShumoku);

// The team event CurTeamShumoku, null when the team data do not hold it.
const TypTeamShumoku *CurrentTeamEvent();

// Line-up position of the first player of each individual match of team event CurTeamShumoku:
// "単" takes one position, "３" three, any other kind two.
void SetTeamShiaiIndex();
// The same for team event `ev`, whatever CurTeamShumoku names.
void SetTeamShiaiIndex(const TypTeamShumoku &ev);

// Fills TeamShiaiMeisai for individual match `shiai` of tie TeamShiaiNo (1-based text) of block
// `block` of team event CurTeamShumoku, side `leftSide` on the left and `rightSide` on the right.
// Nothing is written, CurTeamTaisen included, when TeamShiaiNo is not a number or names no tie of
// the block, when neither side of the tie has a team yet (team numbers 0 and 0), or when the event,
// block, match or a side is not one the data hold.
void SetTeamShiaiMeisai(int32_t block, int32_t shiai, int32_t leftSide, int32_t rightSide);

// As SetTeamShiaiMeisai, for the tie of 0-based index `taisen` whatever TeamShiaiNo says (TaisenNo
// still copies TeamShiaiNo). False when nothing was written.
bool FillTeamShiaiMeisai(int32_t block, int32_t taisen, int32_t shiai, int32_t leftSide,
                         int32_t rightSide);
// The same for a tie of team event `ev`, whatever CurTeamShumoku names; the line-up positions
// are those TeamShiaiOffset holds.
bool FillTeamShiaiMeisai(const TypTeamShumoku &ev, int32_t block, int32_t taisen, int32_t shiai,
                         int32_t leftSide, int32_t rightSide);

// The score read from the other side: the text after the first "-", "-", the text before it.
// A text without "-" comes back unchanged.
QString ReverseScore(const QString &s);

// Moves a score right until its first "-" stands in the third column.
void AlignScore(QString &v);
