#pragma once
// The event variables: 999 booleans and 999 integers shared by every event of the run (they
// survive scene changes and are never saved), and the integer arithmetic and comparisons that
// the variable steps and the watchers use.
#include <array>
#include <string>

namespace sg {

// How ControlVariable changes an integer variable.
enum class IntValueSet { Equal = 0, Plus = 1, Minus = 2, Multiply = 3, Divide = 4 };
// How ConditionCheck compares an integer variable.
enum class ConditionChecker {
    GreaterOrEqual = 0,
    Greater = 1,
    Equal = 2,
    LessOrEqual = 3,
    Less = 4,
    NotEqual = 5
};
// Declared on a step for authors; the step's boolVar chooses the form.
enum class CondiCheckForm { Variable = 0, Boolean = 1 };

constexpr int kEventVariableCount = 999;
using EventBooleans = std::array<bool, kEventVariableCount>;
using EventInts = std::array<int, kEventVariableCount>;

inline bool IsEventVariableIndex(int index) { return index >= 0 && index < kEventVariableCount; }

// v (op) k as 32-bit two's complement: overflow wraps, division truncates toward zero and a
// division by zero gives 0. An unknown op leaves v unchanged.
int ApplyIntValueSet(int op, int v, int k);
// v (comparison) k with the six comparisons in ConditionChecker order; other values are false.
bool CompareEventInts(int comparison, int v, int k);

// "Event 'Path': variable index 1000 is outside 0..998" — shared wording of the index errors.
std::string VariableIndexError(const std::string& who, int index);

}  // namespace sg
