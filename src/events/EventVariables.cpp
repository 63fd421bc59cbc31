/*
 * Does the integer arithmetic and comparisons on event variables and words the index error.
 * Operators arrive as plain ints and are cast to their enums, so a number with no case falls past
 * the switch to the return after it.
 */
#include "events/EventVariables.h"

#include <cstdint>

namespace sg {

namespace {
// Narrowing from 64 bits keeps the low 32 bits (defined since C++20), which is the wrap.
int Wrap(int64_t x) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(x)));
}
}  // namespace

int ApplyIntValueSet(int op, int v, int k) {
    // Widening first keeps the sum, difference and product exact: 2147483647 + 1 is 2147483648
    // here, and Wrap then turns it into -2147483648.
    const int64_t a = v, b = k;
    switch (static_cast<IntValueSet>(op)) {
        case IntValueSet::Equal:
            return k;
        case IntValueSet::Plus:
            return Wrap(a + b);
        case IntValueSet::Minus:
            return Wrap(a - b);
        case IntValueSet::Multiply:
            return Wrap(a * b);
        case IntValueSet::Divide:
            // The zero test must come first, because integer division by zero is undefined. -7 / 2
            // gives -3.
            return b == 0 ? 0 : Wrap(a / b);  // INT_MIN / -1 wraps to INT_MIN
    }
    return v;
}

bool CompareEventInts(int comparison, int v, int k) {
    switch (static_cast<ConditionChecker>(comparison)) {
        case ConditionChecker::GreaterOrEqual:
            return v >= k;
        case ConditionChecker::Greater:
            return v > k;
        case ConditionChecker::Equal:
            return v == k;
        case ConditionChecker::LessOrEqual:
            return v <= k;
        case ConditionChecker::Less:
            return v < k;
        case ConditionChecker::NotEqual:
            return v != k;
    }
    return false;
}

std::string VariableIndexError(const std::string& who, int index) {
    return who + ": variable index " + std::to_string(index) + " is outside 0.." +
           std::to_string(kEventVariableCount - 1);
}

}  // namespace sg
