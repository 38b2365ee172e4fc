// The chart files of the file tests, built from the layout of
// docs/file-format.md.
#include "tests/files/chart_bytes.cpp"
