// towareka: prints the award certificates of a tournament. The optional command line is the path
// of one tournament data file.
#include "certificates/FrmShoujou.h"
#include "front_common/ProgramMain.h"

int main(int argc, char **argv) { return RunProgram<FrmShoujou>(argc, argv); }
