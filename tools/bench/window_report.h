#pragma once

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

// How the game's and the floor's window programs tell their figures: one a line.

inline void Report(double figure) {
  std::printf("%f\n", figure);
  std::fflush(stdout);
}

// `field` is "VmRSS:" for the memory in use now, and "VmHWM:" for its peak.
inline void ReportMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != field;) continue;
  double kilobytes = 0;
  status >> kilobytes;
  Report(kilobytes / 1024);
}

template <class Frame>
void ReportMillisecondsPerFrame(Frame frame) {
  constexpr int kWarmUp = 60;
  constexpr int kFrames = 600;
  for (int i = 0; i < kWarmUp; ++i) frame();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) frame();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  Report(took.count() / kFrames);
}
