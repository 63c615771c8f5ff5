// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "wholeinputlimit.h"

#include <QLineEdit>

void WholeInputLimit::Apply(QLineEdit* field, int limit) {
  // The field cuts an edit at its maximum length before asking its
  // validator, and undoes the whole edit when the validator refuses. One
  // character of room is enough to tell a cut edit from one that fits.
  field->setMaxLength(limit + 1);
  field->setValidator(new WholeInputLimit(limit, field));
}

QValidator::State WholeInputLimit::validate(QString& input, int&) const {
  return input.size() <= limit_ ? Acceptable : Invalid;
}
