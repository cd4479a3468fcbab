// The job record a killed run leaves in the system folder, as every start
// reads it: any text is read as a whole record or refused, and a record
// read back from its own text is the same record.
#include <cstdlib>
#include <string_view>

#include "userfile/job_record.h"

using namespace tev;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<JobRecord> record = ParseJobRecord(text);
  if (!record) return 0;
  const std::string written = JobRecordText(*record);
  if (ParseJobRecord(written) != record) std::abort();
  return 0;
}
