// SPDX-License-Identifier: MIT
#include "contour_recorder.h"

#include "ksfontmgr/callbacks.h"
#include "tool_error.h"

ContourRecorder* ContourRecorder::active_ = nullptr;

ContourRecorder::ContourRecorder() {
    if (active_) throw ToolError("a contour recording is already running");
    active_ = this;
    FontLibInitializeContour(OnContourBegin, OnContourEnd, OnPolygonBegin, OnPolygonEnd, OnVertex);
}

// The library keeps the callbacks; with no recorder they record nothing.
ContourRecorder::~ContourRecorder() { active_ = nullptr; }

std::vector<ContourGroup> ContourRecorder::Groups() const {
    std::vector<ContourGroup> groups;
    for (const ContourGroup& group : groups_) {
        if (!group.contours.empty()) groups.push_back(group);
    }
    return groups;
}

void ContourRecorder::OnContourBegin() {
    if (active_) active_->contour_.clear();
}

void ContourRecorder::OnContourEnd() {
    if (!active_ || active_->contour_.empty()) return;
    active_->groups_[active_->contourGroup_].contours.push_back(std::move(active_->contour_));
    active_->contour_.clear();
}

void ContourRecorder::OnPolygonBegin() {
    if (!active_) return;
    active_->groups_.emplace_back();
    active_->groupOpen_ = true;
}

void ContourRecorder::OnPolygonEnd() {
    if (active_) active_->groupOpen_ = false;
}

// Glyphs nest contours inside a polygon, decoration bars a polygon inside a
// contour: a contour belongs to the group open at its first point, or to a
// group of its own.
void ContourRecorder::OnVertex(double x, double y) {
    if (!active_) return;
    ContourRecorder& self = *active_;
    if (self.contour_.empty()) {
        if (!self.groupOpen_) self.groups_.emplace_back();
        self.contourGroup_ = self.groups_.size() - 1;
    }
    self.contour_.push_back({x, y});
}
