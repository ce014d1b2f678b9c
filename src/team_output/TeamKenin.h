#pragma once
// Signature boxes of the team result sheet (record TeamKenin in shared/dModTeam.h).

// Sets every field of TeamKenin to its default.
void SetTeamKeninDefault();
