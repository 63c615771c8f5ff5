// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <QValidator>

class QLineEdit;

// Keeps a line edit at most `limit` characters long by refusing, whole, any
// edit that would make it longer: a paste, drop or input-method text that
// does not fit changes nothing, and a key typed at the limit is ignored. On
// its own, QLineEdit keeps the beginning of a paste that does not fit and
// drops the rest without a word.
class WholeInputLimit : public QValidator {
  Q_OBJECT

 public:
  // Sets itself as the field's validator, owned by the field.
  static void Apply(QLineEdit* field, int limit);

  State validate(QString& input, int& position) const override;

 private:
  WholeInputLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

  int limit_;
};
