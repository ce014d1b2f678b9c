/*
 * Takes the trace text and discards it, leaving no effect.
 */
#include "print_library/Trace.h"

void WriteTrace(const QString &) {}
