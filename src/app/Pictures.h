#pragma once
// The program's own pictures, drawn in code: the splash banner and the program icon.

#include <QIcon>
#include <QPixmap>

QPixmap BannerPicture(); // 330 x 44
QPixmap ProgramPicture(int Size);
QIcon ProgramIcon();
