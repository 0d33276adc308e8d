// The radix letters of a result format: 'd' decimal, 'b' binary, 'o' octal, 'h' hexadecimal
// (read in either case, stored as 'd', 'b', 'O', 'H'), and their positions 0 to 3 in the
// radix choices the format pages show.
#pragma once

namespace ts {

// The position of a radix letter; -1 for any other character.
constexpr int radix_position(char letter) {
  switch (letter) {
    case 'd': case 'D': return 0;
    case 'b': case 'B': return 1;
    case 'o': case 'O': return 2;
    case 'h': case 'H': return 3;
    default: return -1;
  }
}

// The letter stored for a position; 'd' for any other number.
constexpr char radix_letter(int position) {
  switch (position) {
    case 1: return 'b';
    case 2: return 'O';
    case 3: return 'H';
    default: return 'd';
  }
}

}  // namespace ts
