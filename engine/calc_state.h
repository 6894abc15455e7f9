// The calculator's whole memory: the state record and the readout's two texts.
// Plain data with the words it is spoken of in; the operations live in Calculator.
//
// The words the engine is built on, used the same way in the rest of the program:
//   entry text        the readout's working text: the number being typed, as typed
//                     ("12." after the keys 1 2, "12.5" after . 5), or after an
//                     operator key the result in full. Operands are read from it.
//   caption           what the readout shows. While a number is typed it is the
//                     entry text; each operator key sets it from the entry text:
//                     whole up to 13 characters, else cut or in exponent form, 14
//                     characters at most (FormatReadout).
//   value text        a key's text, what the engine is handed: "0" to "9", ".",
//                     "+", "-", "X", "/", "=" (ValueText in key.h).
//   operand count     how many operands of the pending operation are collected: 0
//                     until a first number is complete, then 1. The operator key
//                     that completes a second one carries the operation out, and
//                     its result is the next first operand: 1 again.
//   pending operator  the operator key waiting for its second operand.
//   last key kind     what the last key left: nothing entered, a number being
//                     typed, a sign for the number to come, or an operator.
// Where the keys lie and how they are numbered (twips, key groups and indices)
// is the layout's: see layout/places.h and layout/key_table.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/calc_value.h"

namespace deskcalc {

// The entry situation left by the last key.
enum class KeyKind {
  Nothing,  // nothing entered since start-up or the clear key
  Nums,     // a number is being entered
  Neg,      // the minus key was taken as the sign of the number to come
  Ops,      // an operator key was the last key
};

// An operator waiting for its second operand; Nothing when no operator is pending.
enum class Operator { Nothing, Add, Subtract, Multiply, Divide, Equals };

// "NONE", "NUMS", "NEG", "OPS".
[[nodiscard]] constexpr std::string_view Word(KeyKind kind) {
  switch (kind) {
    case KeyKind::Nothing: return "NONE";
    case KeyKind::Nums: return "NUMS";
    case KeyKind::Neg: return "NEG";
    case KeyKind::Ops: return "OPS";
  }
  return "";
}

// The operator key's value text; " " (one blank) when none is pending.
[[nodiscard]] constexpr std::string_view Word(Operator op) {
  switch (op) {
    case Operator::Nothing: return " ";
    case Operator::Add: return "+";
    case Operator::Subtract: return "-";
    case Operator::Multiply: return "X";
    case Operator::Divide: return "/";
    case Operator::Equals: return "=";
  }
  return "";
}

// The operator of an operator key's value text: "+", "-", "X", "/" or "=".
[[nodiscard]] constexpr std::optional<Operator> OperatorFromKeyText(std::string_view key_text) {
  for (const Operator op : {Operator::Add, Operator::Subtract, Operator::Multiply,
                            Operator::Divide, Operator::Equals}) {
    if (key_text == Word(op)) {
      return op;
    }
  }
  return std::nullopt;
}

struct CalcState {
  // Running result; the first operand of the pending operation.
  CalcValue Accumulator;
  // The operand entered after an operator.
  CalcValue SecondOperand;
  // The point key has been pressed in the number being entered.
  bool PointEntered = false;
  // Operands collected for the pending operation: 0 or 1 between keys.
  int OperandCount = 0;
  KeyKind LastKeyKind = KeyKind::Nothing;
  Operator PendingOperator = Operator::Nothing;
  // Copy of EntryText taken first thing on every operator key.
  CalcValue EntrySnapshot;

  // The readout's working text: the number being typed, or the last result in full.
  std::string EntryText;
  // What the readout shows.
  std::string Caption;

  friend bool operator==(const CalcState&, const CalcState&) = default;
};

}  // namespace deskcalc
