#pragma once
// Which fields of an EventSetting each step kind reads. The step's fields are general-purpose
// (floatVar, boolVar2, target2 ...) and every kind reads only a few of them, so the schema gives
// each kind its own list, and an editor completes only what the step's `type` uses.
#include <string_view>
#include <vector>

namespace sg {

struct StepKindFields {
    std::string_view kind;  // a ParametersType name
    std::vector<std::string_view> fields;
};

// Fields every step carries whatever its kind (its kind and the authoring notes).
const std::vector<std::string_view>& StepCommonFields();
// One entry per ParametersType, in enumeration order.
const std::vector<StepKindFields>& StepFieldsByKind();
// The entry of `kind`, or nullptr.
const StepKindFields* FindStepKind(std::string_view kind);

}  // namespace sg
