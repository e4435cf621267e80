#pragma once
// The program's own pictures, drawn in code: the splash banner and the program icon.

#include <QIcon>
#include <QPixmap>
#include <array>

QPixmap BannerPicture(); // 330 x 44
QPixmap ProgramPicture(int Size);
QIcon ProgramIcon(); // the program picture at each of the sizes below

// The sizes of the program icon, in the window and in the desktop's icon theme.
constexpr std::array<int, 7> ProgramIconSizes{16, 24, 32, 48, 64, 128, 256};
