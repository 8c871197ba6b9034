// The picture decoder built with the fuzzers' own instrumentation, in place of the system's copy, so that its paths
// count as coverage.

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
