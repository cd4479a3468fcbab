#pragma once
// The context of the named fields in a command's run: the names the BBS's
// tables give, today by the console's clock, and, once asked for (when the
// fields or the filter need them), the users' descriptions from the
// description file read whole.
#include <optional>

#include "state/tev.h"
#include "userfile/description_texts.h"
#include "userfile/user_fields.h"

namespace tev {

class RunFieldContext {
 public:
  explicit RunFieldContext(const Tev& tev);
  RunFieldContext(const RunFieldContext&) = delete;
  RunFieldContext& operator=(const RunFieldContext&) = delete;

  // The caller sets its record number for each record it reads.
  FieldContext& context() { return context_; }
  // Reads the description file, once.
  void ReadDescriptions();

 private:
  const Tev& tev_;
  ValueNames names_;
  std::optional<DescriptionTexts> descriptions_;
  FieldContext context_;
};

// Whether any of the fields reads the descriptions.
bool NeedDescriptions(std::span<const NamedField* const> fields);

}  // namespace tev
