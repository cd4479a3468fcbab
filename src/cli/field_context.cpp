/*
 * Gathers what field texts are worked out from: names and today's day number at construction, the
 * descriptions' lookup only once ReadDescriptions is called.
 */
#include "cli/field_context.h"

#include "platform/clock.h"
#include "state/value_names.h"

namespace tev {

RunFieldContext::RunFieldContext(const Tev& tev) : tev_(tev), names_(ValueNamesOf(tev.bbs)) {
  const DateTime now = tev.console.clock().Now();
  context_.names = &names_;
  context_.today = DayNumber(now.year, now.month, now.day);
}

void RunFieldContext::ReadDescriptions() {
  if (descriptions_) return;
  // The lookup keeps a reference to the texts inside descriptions_, so context_ must not be used
  // once this object is gone.
  const DescriptionTexts& texts = descriptions_.emplace(tev_.files, tev_.paths.UserFileBase);
  context_.description = [&texts](RecordView user) {
    return std::string(
        texts.At(static_cast<std::int32_t>(user.Long(UserField::descriptionOffset))));
  };
}

bool NeedDescriptions(std::span<const NamedField* const> fields) {
  for (const NamedField* field : fields) {
    if (field->needsDescription) return true;
  }
  return false;
}

}  // namespace tev
