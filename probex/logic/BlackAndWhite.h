#pragma once

#include "RgbPicture.h"

// The image page's two ways of making a picture black and white. Both return a picture
// of black and white dots only.
namespace black_and_white {

// A dot whose R² + G² + B² is below the picture's mean of that measure becomes black,
// every other dot white.
RgbPicture threshold(const RgbPicture& picture);

// A dot inside the picture becomes black when it is darker than the mean of its eight
// neighbours (8 × its R + G + B below their sum), white otherwise, all decided on the
// picture as it was. Dots of the last column and last row become white; those of the
// first column and first row keep their colour, rounded to black or white by brightness.
RgbPicture neighbourhood(const RgbPicture& picture);

}  // namespace black_and_white
