// SPDX-License-Identifier: MIT
// Drawing pages through the offscreen OpenGL host into PNG files.
#ifndef KSFONT_PICTURE_H
#define KSFONT_PICTURE_H

#include <string>

class Page;

// Hands this process's GL and GLU to the library. Call it before measuring
// any text: glyphs are tessellated on first use, only when GL is installed.
void InstallGraphics();

// Draws `page` black on white into a context of its size and writes the PNG
// (to standard output when `path` is "-");
// ToolError when the size is absurd, GL is missing or the file cannot be
// written.
void WritePagePng(const Page& page, const std::string& path);

#endif
