// The chart files of the file tests, built from the documented layout.
#include "tests/files/chart_bytes.cpp"
