#pragma once
// Totals of one team tie for the cells of a league table.
#include <QString>
#include <cstdint>

// The results of tie `taisenNo` (1-based) of block `block` of team event `teamShumoku`, and the
// games and points each side won over its individual matches, in decimal; a side that did not
// appear for a match gives the other side a full win of that match. TeamShiaiNo becomes `noText`
// (the league match's label). Every output is empty when `block` is negative or the event, block
// or tie is not one the data hold; games and points are empty when their totals are nothing.
// The line-up positions are those TeamShiaiOffset holds.
void GetTeamTaisenTotal(int32_t teamShumoku, int32_t block, int32_t taisenNo, const QString &noText,
                        QString &res0, QString &games0, QString &points0, QString &res1,
                        QString &games1, QString &points1);
