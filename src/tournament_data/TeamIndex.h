#pragma once
// From a tournament event to its team-event record.
#include <cstdint>

// Index into TeamTaikai.Shumoku of the record of tournament event `shumoku`: team records are
// kept one per event of kind "団体", in event order, so the n-th team event has record n.
// −1 when the event is not a team event, is out of range, or has no record (yet).
int32_t TeamShumokuIndex(int32_t shumoku);
