/*
 * Drives all its nodes from one sine of the loop's clock, so that nodes added at different times
 * still move in step.
 */
#include "ui/pulse.h"

#include <cmath>

namespace quillomar {
namespace {

constexpr double kSwell = 0.1;
constexpr double kSwayDegrees = 12;

double Beat(double now_ms) { return std::sin(now_ms / 400); }

}  // namespace

double bouncescale(double now_ms) { return 1 + Beat(now_ms) * kSwell; }

Pulse::Pulse(Scope& scope) {
  scope.EachFrame([this, &loop = scope.loop()] { Update(loop.now()); });
}

void Pulse::Add(Handle<Node> node, Motion motion) {
  entries_.push_back({node, motion, node->scale});
}

void Pulse::Update(double now_ms) {
  for (auto& [node, motion, last_scale] : entries_) {
    if (!node) continue;
    // A scale other than the one recorded last frame was set elsewhere, so it is only noted. The
    // pulse resumes once the scale has held still for a frame.
    if (node->scale == last_scale) {
      node->SetScale(bouncescale(now_ms));
      if (motion == Motion::kPulseAndSway) node->rotation = Beat(now_ms) * kSwayDegrees;
    }
    last_scale = node->scale;
  }
}

}  // namespace quillomar
