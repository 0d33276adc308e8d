// Windows metafile bytes played into an image of a size, through libwmf.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

// A null image when the bytes do not play.
QImage play_wmf_bits(const std::vector<uint8_t>& bits, int width, int height);
