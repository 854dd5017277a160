// SPDX-License-Identifier: MIT
// ContourRecorder: the host's contour callbacks, gathering what the library
// streams into polygon groups of closed contours.
#ifndef KSFONT_CONTOUR_RECORDER_H
#define KSFONT_CONTOUR_RECORDER_H

#include <cstddef>
#include <vector>

struct ContourPoint {
    double x;
    double y;
};
using Contour = std::vector<ContourPoint>;

// One fillable outline group: a glyph, or a decoration bar.
struct ContourGroup {
    std::vector<Contour> contours;
};

// Installs its callbacks into the library on construction; only one may
// record at a time, since the callbacks are plain functions.
class ContourRecorder {
public:
    ContourRecorder();
    ~ContourRecorder();
    ContourRecorder(const ContourRecorder&) = delete;
    ContourRecorder& operator=(const ContourRecorder&) = delete;

    // The groups recorded so far, without empty ones.
    std::vector<ContourGroup> Groups() const;

private:
    static void OnContourBegin();
    static void OnContourEnd();
    static void OnPolygonBegin();
    static void OnPolygonEnd();
    static void OnVertex(double x, double y);

    static ContourRecorder* active_;

    std::vector<ContourGroup> groups_;
    Contour contour_;
    size_t contourGroup_ = 0;  // where contour_ goes when it ends
    bool groupOpen_ = false;
};

#endif
