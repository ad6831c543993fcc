// stb_image's code, once for every viewer test that reads a screenshot back.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
