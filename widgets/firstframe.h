// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

class QWidget;

// Calls `then` once, after `window` has painted for the first time: the call
// is queued behind that paint, so the painted frame has gone to the window
// system by then. For a check that a program gets as far as showing its
// window, and for measuring how long that takes.
void AfterFirstFrame(QWidget* window, std::function<void()> then);
