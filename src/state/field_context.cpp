/*
 * Gathers from the run's state what the named fields need beyond a record. The context only points
 * at the names, so they must outlive it.
 */
#include "state/field_context.h"

#include "platform/clock.h"
#include "platform/text.h"

namespace tev {

ValueNames ValueNamesOf(const BbsTables& tables) {
  ValueNames names;
  for (const AccessClass& c : tables.AccessClasses) {
    names.classes.push_back({Trim(c.name), c.level, c.oldLevel});
  }
  names.languages.assign(tables.LanguageNames.begin(), tables.LanguageNames.end());
  names.protocols.assign(tables.ProtocolNames.begin(), tables.ProtocolNames.end());
  names.archivers.assign(tables.ArchiverNames.begin(), tables.ArchiverNames.end());
  return names;
}

FieldContext FieldContextOf(const Tev& tev, const ValueNames& names) {
  const DateTime now = tev.console.clock().Now();
  FieldContext context;
  context.names = &names;
  // Taken once here: a context kept past midnight goes on with the old day.
  context.today = DayNumber(now.year, now.month, now.day);
  const Files* files = &tev.files;
  const std::string base = tev.paths.UserFileBase;
  // The lambda copies the base name but only points at the Files object, which must therefore
  // outlive the context.
  context.description = [files, base](RecordView user) {
    return DescriptionOf(*files, base,
                         static_cast<std::int32_t>(user.Long(UserField::descriptionOffset)));
  };
  return context;
}

}  // namespace tev
