// towareka-print-control: prints a tournament's league tables, brackets, rosters and team sheets
// as a booklet. The optional command line is the path of one tournament data file.
#include "front_common/ProgramMain.h"
#include "print_control/FrmInsatsuSeigyo.h"

int main(int argc, char **argv) { return RunProgram<FrmInsatsuSeigyo>(argc, argv); }
