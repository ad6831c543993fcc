/*
 * Keeps the stages as compile-time text and hands them out by stage number. Each stage is one
 * string of entries separated by semicolons, so a stage is changed by editing text. Nothing here
 * checks that text: a misspelt entry or an impossible place still compiles and has to be caught
 * when ParseStageDescription reads the line. StageTable::Line is the way in, turning a stage
 * number into an index and returning a view of the stored string. The strings don't hold their own
 * number, which is why the parser takes the number and the line as separate arguments.
 */
#include "content/stage_table.h"

#include <array>

namespace gl::content {

namespace {

// Position decides the stage number, so a line put in the middle renumbers the stages after it,
// and kStages must grow with it. A surplus line fails to compile, but a missing one leaves an
// empty view at the end, and a dropped comma silently joins two stages into one string. Places
// hang together and should move together: the first middle boss stands 26 past the gate, corners
// lie 28 apart, and a fork comes 24 past the last corner. In the thirteenth line that gives 54 +
// 26 = 80, 106 + 28 = 134 and 134 + 24 = 158.
constexpr std::array<std::string_view, StageTable::kStages> kLines = {
    "length 153; gate 54; pickups 9; early 1; enemies 5; items 0; midboss 80:10; fever 8",
    "length 156; gate 58; pickups 9; early 1; enemies 6; items 3; midboss 84:11; traps 1 fire; fever 8",
    "length 159; gate 50; pickups 9; early 1; enemies 7; items 0; midboss 76:11; figure 110; traps 1 fire; corners 96R; fever 8; bricks 2",
    "length 168; gate 54; pickups 9; early 1; enemies 8; items 3; midboss 80:12; figure 114; jumps 126; traps 1 fire; corners 100L; fever 9; buildings 1; bricks 2",
    "length 171; gate 58; pickups 9; early 1; enemies 9; items 0; midboss 84:12; figure 118; jumps 130; traps 1 fire damage; corners 104R; speed 136:1.15:63:2.5; fever 9; buildings 1; bricks 2",
    "length 180; gate 50; pickups 9; early 1; hazards 1; enemies 10; items 3; midboss 76:13; figure 110; jumps 122; traps 2 fire damage; corners 96L; speed 128:1.16:63:2.5; fever 9; buildings 1; walls 1; bricks 2",
    "length 225; gate 54; pickups 9; early 1; hazards 1; enemies 16; items 11; midboss 80:13; figure 142; jumps 111; traps 2 fire damage; corners 100R; fork 124; speed 154:1.17:63:2.5; fever 9; buildings 1; walls 1; bricks 2",
    "length 234; gate 58; pickups 9; early 2; hazards 1; enemies 17; items 11; midboss 84:14; figure 146; jumps 115; traps 2 fire damage; corners 104L; slowturn; fork 128; speed 158:1.18:63:2.5; fever 10; buildings 1; walls 1; bricks 2",
    "length 201; gate 50; pickups 9; early 2; hazards 1; enemies 18; items 12; midboss 76:14; figure 110; jumps 122; traps 2 fire damage; corners 96R; speed 128:1.19:63:2.5; fever 10; buildings 1; walls 1; bricks 2; giant; bar",
    "length 252; gate 54; pickups 9; early 2; hazards 1; enemies 19; items 12; midboss 80:38 148:15; figure 166; jumps 117; traps 2 fire damage mover; corners 106L; fork 130; speed 178:1.2:64:2.5; fever 10; buildings 1; walls 1; bricks 3",
    "length 231; gate 58; pickups 9; early 2; hazards 1; enemies 19; items 12; midboss 84:15; figure 146; jumps 115; traps 2 fire damage mover; corners 104R; fork 128; speed 158:1.21:64:2.5; fever 10; buildings 1; walls 1; bricks 3",
    "length 234; gate 50; pickups 9; early 2; hazards 1; enemies 20; items 13; midboss 76:16; figure 138; jumps 110; traps 3 fire damage mover; corners 97L 125R; slowturn; speed 150:1.22:64:2.5; fever 11; buildings 1; walls 1; bricks 3",
    "length 285; gate 54; pickups 9; early 2; hazards 1; enemies 21; items 13; midboss 80:38 176:16; figure 196; jumps 117; traps 3 fire damage mover; corners 106R 134L; fork 158; speed 122:1.23:64:2.5; fever 11; buildings 1; walls 1; bricks 3; giant",
    "length 264; gate 58; pickups 9; early 2; hazards 1; enemies 21; items 13; midboss 84:17; figure 174; jumps 118; traps 3 fire damage mover; corners 105L 133R; fork 157; speed 144:1.24:64:2.5; fever 11; buildings 1; walls 1; bricks 3",
    "length 237; gate 50; pickups 9; early 2; hazards 1; enemies 22; items 14; midboss 76:17; figure 138; jumps 110; traps 3 fire damage mover stone; corners 97R 125L; speed 150:1.25:65:2.5; fever 11; buildings 1; walls 1; bricks 3",
    "length 288; gate 54; pickups 9; early 3; hazards 1; enemies 23; items 14; midboss 80:38 176:17; figure 196; jumps 117; traps 3 fire damage mover stone; corners 106L 134R; slowturn; fork 158; speed 122:1.26:65:2.5; fever 12; buildings 1; walls 1; bricks 3",
    "length 267; gate 58; pickups 9; early 3; hazards 1; enemies 23; items 14; midboss 84:18; figure 174; jumps 118; traps 3 fire damage mover stone; corners 105R 133L; fork 157; speed 144:1.27:65:2.5; fever 12; buildings 1; walls 1; bricks 3; giant; bar",
    "length 240; gate 50; pickups 9; early 3; hazards 2; enemies 24; items 15; midboss 76:19; figure 138; jumps 110; traps 4 fire damage mover stone; corners 97L 125R; speed 150:1.28:65:2.5; fever 12; buildings 1; walls 1; bricks 3",
    "length 291; gate 54; pickups 9; early 3; hazards 2; enemies 25; items 15; midboss 80:38 176:18; figure 196; jumps 117; traps 4 fire damage mover stone; corners 106R 134L; fork 158; speed 122:1.29:65:2.5; fever 12; buildings 1; walls 1; bricks 3",
    "length 276; gate 58; pickups 8; early 3; hazards 2; enemies 26; items 15; midboss 84:20; figure 174; jumps 118; traps 4 fire damage mover stone saw; corners 105L 133R; slowturn; fork 157; speed 144:1.3:66:2.5; fever 13; buildings 2; walls 1; bricks 4",
    "length 255; gate 50; pickups 8; early 3; hazards 2; enemies 26; items 16; midboss 76:20; figure 138; jumps 110 152; traps 4 fire damage mover stone saw; corners 97R 125L; speed 158:1.31:66:2.5; fever 13; buildings 2; walls 1; bricks 4; giant",
    "length 300; gate 54; pickups 8; early 3; hazards 2; enemies 27; items 16; midboss 80:38 176:19; figure 196; jumps 117; traps 4 fire damage mover stone saw; corners 106L 134R; fork 158; speed 122:1.32:66:2.5; fever 13; buildings 2; walls 1; bricks 4",
    "length 279; gate 58; pickups 8; early 3; hazards 2; enemies 28; items 16; midboss 84:21; figure 176; jumps 118; traps 4 fire damage mover stone saw; corners 107R 135L; fork 159; speed 124:1.33:66:2.5; fever 13; buildings 2; walls 1; bricks 4",
    "length 258; gate 50; pickups 8; early 4; hazards 2; enemies 28; items 17; midboss 76:22; figure 140; jumps 110 152; traps 5 fire damage mover stone saw; corners 99L 127R; slowturn; speed 116:1.34:66:2.5; fever 14; buildings 2; walls 1; bricks 4",
    "length 303; gate 54; pickups 8; early 4; hazards 2; enemies 29; items 17; midboss 80:38 176:20; figure 196; jumps 117; traps 5 fire damage mover stone saw missile; corners 106R 134L; fork 158; speed 122:1.35:67:2.5; fever 14; buildings 2; walls 2; bricks 4; giant; bar",
    "length 288; gate 58; pickups 8; early 4; hazards 2; enemies 30; items 17; midboss 84:23; figure 176; jumps 118; traps 5 fire damage mover stone saw missile; corners 107L 135R; fork 159; speed 124:1.36:67:2.5; fever 14; buildings 2; walls 2; bricks 4",
    "length 261; gate 50; pickups 8; early 4; hazards 2; enemies 30; items 18; midboss 76:23; figure 140; jumps 110 152; traps 5 fire damage mover stone saw missile; corners 99R 127L; speed 116:1.37:67:2.5; fever 14; buildings 2; walls 2; bricks 4",
    "length 306; gate 54; pickups 8; early 4; hazards 2; enemies 31; items 18; midboss 80:38 176:21; figure 196; jumps 117; traps 5 fire damage mover stone saw missile; corners 106L 134R; slowturn; fork 158; speed 122:1.38:67:2.5; fever 15; buildings 2; walls 2; bricks 4",
    "length 285; gate 58; pickups 8; early 4; hazards 2; enemies 32; items 18; midboss 84:24; figure 176; jumps 118; traps 5 fire damage mover stone saw missile; corners 107R 135L; fork 159; speed 124:1.39:67:2.5; fever 15; buildings 2; walls 2; bricks 4; giant",
    "length 294; gate 50; pickups 8; early 4; hazards 2; enemies 33; items 19; midboss 76:25; figure 168; jumps 110 140; traps 6 fire damage mover stone saw missile; corners 99L 127R 155L; speed 116:1.4:68:2.5; fever 15; buildings 2; walls 2; bricks 5",
    "length 339; gate 54; pickups 8; early 4; hazards 2; enemies 33; items 19; midboss 80:38 204:22; figure 224; jumps 117 147; traps 6 fire damage mover stone saw missile; corners 106R 134L 162R; fork 186; speed 122:1.41:68:2.5; fever 15; buildings 2; walls 2; bricks 5",
    "length 330; gate 58; pickups 8; early 5; hazards 2; enemies 34; items 19; midboss 84:26; figure 206; jumps 121 151; traps 6 fire damage mover stone saw missile; corners 108L 136R 164L; slowturn; fork 188; speed 146:1.42:68:2.5; fever 16; buildings 2; walls 2; bricks 5",
    "length 297; gate 50; pickups 8; early 5; hazards 2; enemies 35; items 20; midboss 76:26; figure 170; jumps 113 143; traps 6 fire damage mover stone saw missile; corners 100R 128L 156R; speed 138:1.43:68:2.5; fever 16; buildings 2; walls 2; bricks 5; giant; bar",
    "length 342; gate 54; pickups 8; early 5; hazards 2; enemies 35; items 20; midboss 80:38 204:23; figure 224; jumps 117 147; traps 6 fire damage mover stone saw missile; corners 106L 134R 162L; fork 186; speed 122:1.44:68:2.5; fever 16; buildings 2; walls 2; bricks 5",
    "length 327; gate 58; pickups 8; early 5; hazards 2; enemies 36; items 20; midboss 84:27; figure 206; jumps 121 151; traps 6 fire damage mover stone saw missile; corners 108R 136L 164R; fork 188; speed 146:1.45:69:2.5; fever 16; buildings 2; walls 2; bricks 5",
    "length 306; gate 50; pickups 8; early 5; hazards 3; enemies 37; items 21; midboss 76:28; figure 170; jumps 113 143; traps 7 fire damage mover stone saw missile; corners 100L 128R 156L; slowturn; speed 138:1.46:69:2.5; fever 17; buildings 2; walls 2; bricks 5",
    "length 351; gate 54; pickups 8; early 5; hazards 3; enemies 37; items 21; midboss 80:38 204:24; figure 224; jumps 117 147; traps 7 fire damage mover stone saw missile; corners 106R 134L 162R; fork 186; speed 122:1.47:69:2.5; fever 17; buildings 2; walls 2; bricks 5; giant",
    "length 336; gate 58; pickups 8; early 5; hazards 3; enemies 38; items 21; midboss 84:29; figure 206; jumps 121 151; traps 7 fire damage mover stone saw missile; corners 108L 136R 164L; fork 188; speed 146:1.48:69:2.5; fever 17; buildings 2; walls 2; bricks 5",
    "length 309; gate 50; pickups 8; early 5; hazards 3; enemies 39; items 22; midboss 76:29; figure 170; jumps 113 143; traps 7 fire damage mover stone saw missile; corners 100R 128L 156R; speed 138:1.49:69:2.5; fever 17; buildings 2; walls 2; bricks 5",
    "length 354; gate 54; pickups 8; early 5; hazards 3; enemies 40; items 22; midboss 80:38 204:25; figure 224; jumps 117 147; traps 7 fire damage mover stone saw missile; corners 106L 134R 162L; slowturn; fork 186; speed 122:1.5:70:2.5; fever 18; buildings 3; walls 2; bricks 6",
    "length 339; gate 58; pickups 8; early 5; hazards 3; enemies 40; items 22; midboss 84:30; figure 206; jumps 121 151; traps 7 fire damage mover stone saw missile; corners 108R 136L 164R; fork 188; speed 146:1.5:70:2.5; fever 18; buildings 3; walls 2; bricks 6; giant; bar",
    "length 318; gate 50; pickups 8; early 5; hazards 3; enemies 41; items 23; midboss 76:30; figure 170; jumps 113 143; traps 8 fire damage mover stone saw missile; corners 100L 128R 156L; speed 138:1.5:70:2.5; fever 18; buildings 3; walls 2; bricks 6",
    "length 363; gate 54; pickups 8; early 5; hazards 3; enemies 42; items 23; midboss 80:38 204:26; figure 226; jumps 117 147; traps 8 fire damage mover stone saw missile; corners 106R 134L 162R; fork 186; speed 122:1.5:70:2.5; fever 18; buildings 3; walls 2; bricks 6",
    "length 348; gate 58; pickups 8; early 5; hazards 3; enemies 42; items 23; midboss 84:30; figure 206; jumps 121 151; traps 8 fire damage mover stone saw missile; corners 108L 136R 164L; slowturn; fork 188; speed 146:1.5:70:2.5; fever 19; buildings 3; walls 2; bricks 6",
    "length 315; gate 50; pickups 8; early 5; hazards 3; enemies 43; items 24; midboss 76:30; figure 170; jumps 113 143; traps 8 fire damage mover stone saw missile; corners 100R 128L 156R; speed 138:1.5:70:2.5; fever 19; buildings 3; walls 2; bricks 6; giant",
    "length 360; gate 54; pickups 8; early 5; hazards 3; enemies 44; items 24; midboss 80:38 204:27; figure 226; jumps 117 147; traps 8 fire damage mover stone saw missile; corners 106L 134R 162L; fork 186; speed 122:1.5:70:2.5; fever 19; buildings 3; walls 2; bricks 6",
    "length 351; gate 58; pickups 8; early 5; hazards 3; enemies 44; items 24; midboss 84:30; figure 206; jumps 121 151; traps 8 fire damage mover stone saw missile; corners 108R 136L 164R; fork 188; speed 146:1.5:70:2.5; fever 19; buildings 3; walls 2; bricks 6",
    "length 330; gate 50; pickups 8; early 5; hazards 3; enemies 45; items 25; midboss 76:30; figure 170; jumps 113 143; traps 9 fire damage mover stone saw missile; corners 100L 128R 156L; slowturn; speed 138:1.5:70:2.5; fever 20; buildings 3; walls 2; bricks 6",
    "length 375; gate 54; pickups 8; early 5; hazards 3; enemies 46; items 25; midboss 80:38 204:28; figure 226; jumps 117 147; traps 9 fire damage mover stone saw missile; corners 106R 134L 162R; fork 186; speed 122:1.5:70:2.5; fever 20; buildings 3; walls 2; bricks 6; giant; bar",
    "length 360; gate 58; pickups 8; early 5; hazards 3; enemies 47; items 25; midboss 84:30; figure 206; jumps 121 151; traps 9 fire damage mover stone saw missile; corners 108L 136R 164L; fork 188; speed 146:1.5:70:2.5; fever 20; buildings 3; walls 3; bricks 7",
    "length 327; gate 50; pickups 8; early 5; hazards 3; enemies 47; items 26; midboss 76:30; figure 170; jumps 113 143; traps 9 fire damage mover stone saw missile; corners 100R 128L 156R; speed 138:1.5:70:2.5; fever 20; buildings 3; walls 3; bricks 7",
    "length 372; gate 54; pickups 8; early 5; hazards 3; enemies 48; items 26; midboss 80:38 204:29; figure 226; jumps 117 147; traps 9 fire damage mover stone saw missile; corners 106L 134R 162L; slowturn; fork 186; speed 122:1.5:70:2.5; fever 21; buildings 3; walls 3; bricks 7",
    "length 363; gate 58; pickups 8; early 5; hazards 3; enemies 49; items 26; midboss 84:30; figure 206; jumps 121 151; traps 9 fire damage mover stone saw missile; corners 108R 136L 164R; fork 188; speed 146:1.5:70:2.5; fever 21; buildings 3; walls 3; bricks 7; giant",
    "length 336; gate 50; pickups 8; early 5; hazards 3; enemies 49; items 27; midboss 76:30; figure 170; jumps 113 143; traps 10 fire damage mover stone saw missile; corners 100L 128R 156L; speed 138:1.5:70:2.5; fever 21; buildings 3; walls 3; bricks 7",
    "length 381; gate 54; pickups 8; early 5; hazards 3; enemies 50; items 27; midboss 80:38 204:30; figure 226; jumps 117 147; traps 10 fire damage mover stone saw missile; corners 106R 134L 162R; fork 186; speed 122:1.5:70:2.5; fever 21; buildings 3; walls 3; bricks 7",
};

}  // namespace

// Stage numbers start at 1 and the array at 0: n = 1 reads kLines[0] and n = 55 reads kLines[54].
// The range test comes before the cast, since a zero or negative n would otherwise wrap to a huge
// index. Numbers outside the range, such as 0 or 56, give an empty view instead of an error, so a
// caller that computes its stage number must check for that or wrap the number itself. The view
// points into string literals, which live as long as the program, so it can be kept without
// copying.
std::string_view StageTable::Line(int n) {
  return n >= 1 && n <= kStages ? kLines[static_cast<std::size_t>(n - 1)] : std::string_view();
}

}  // namespace gl::content
