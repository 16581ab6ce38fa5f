// The options of the command line.  The interactive almanac
// (`celestitablero --year 2026`) and the tables of the command line
// (`celestitablero positions --object MOON`) read theirs by the same rules:
//   - an option is "--name value" or "--name=value"; a flag is "--name"
//     alone and takes no value;
//   - an option given twice is an error, whatever its values;
//   - the value is read whole by the option's reader into its field of the
//     caller's record, and a value the reader does not take is an error that
//     names the option, what it takes and the value.
// Each caller has a table of {option, what its value must be, reader into
// a field}; ReadOptions goes through the arguments with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "astro/edition.h"
#include "console/console.h"  // FileEncoding
#include "dates/dates.h"      // ZoneOffset

// One option that a command line takes, read into a record of type Record.
//   name   "--year"
//   takes  what its value must be, as a message says it ("a year from 1960
//          to 2059"); empty for a flag, which takes no value
//   read   reads the value (empty for a flag) into its field of the record;
//          false when the value is not one the option takes
template <class Record>
struct CommandOption {
  const char* name;
  std::string takes;
  bool (*read)(std::string_view value, Record& record);
};

// Why ReadOptions stopped.
enum class OptionFault {
  None,       // every argument was read
  Unknown,    // an argument that is no option of the table
  Twice,      // "NAME is given twice"
  NoValue,    // "NAME needs a value": the last argument, without one
  FlagValue,  // "NAME takes no value": a flag given as --name=value
  BadValue    // "NAME takes TAKES: VALUE"
};

// What ReadOptions found.
//   fault     OptionFault::None, or why it stopped
//   at        the index of the argument at fault
//   message   the message of the fault (empty for None and Unknown, which
//             the caller words: its arguments are its own)
//   given     the names of the options read, in their order
struct OptionsRead {
  OptionFault fault = OptionFault::None;
  size_t at = 0;
  std::string message;
  std::vector<std::string> given;
};

// The name of the option that an argument gives: "--year" for "--year" and
// for "--year=1990" (only an argument that starts with "--" carries a value
// after "="); the argument itself for anything else.
std::string_view OptionName(std::string_view argument);

// Reads the arguments by the rules above into `record`, in their order,
// until the first fault.
template <class Record>
OptionsRead ReadOptions(std::span<const CommandOption<Record>> table,
                        std::span<const std::string> arguments, Record& record) {
  OptionsRead read;
  auto fault = [&](OptionFault f, size_t at, std::string message) {
    read.fault = f;
    read.at = at;
    read.message = std::move(message);
    return read;
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view name = OptionName(arguments[i]);
    const bool hasValue = name.size() < arguments[i].size();
    std::string_view value = hasValue ? std::string_view(arguments[i]).substr(name.size() + 1) : "";
    const CommandOption<Record>* option = nullptr;
    for (const CommandOption<Record>& entry : table)
      if (name == entry.name) option = &entry;
    if (option == nullptr) return fault(OptionFault::Unknown, i, "");
    const std::string named(name);
    for (const std::string& earlier : read.given)
      if (earlier == named) return fault(OptionFault::Twice, i, named + " is given twice");
    const size_t at = i;
    if (option->takes.empty()) {
      if (hasValue) return fault(OptionFault::FlagValue, at, named + " takes no value");
    } else if (!hasValue) {
      if (i + 1 == arguments.size())
        return fault(OptionFault::NoValue, at, named + " needs a value");
      value = arguments[++i];
    }
    if (!option->read(value, record))
      return fault(OptionFault::BadValue, at,
                   named + " takes " + option->takes + ": " + std::string(value));
    read.given.push_back(named);
  }
  return read;
}

// ---- readers of values -------------------------------------------------------
//
// Each reads the whole text of a value: true with the value, false (the
// value unchanged) for a text it does not take.

// A number as F1 reads a free-form number, the whole text one item: an
// optional sign, digits with an optional decimal point and an optional
// exponent.  False for anything else (an empty text, blanks, a comma, a
// letter, a value beyond the range of a double).
bool ParseRealValue(std::string_view text, double& value);

// The same for a whole number of 16 bits: an optional sign and digits.
bool ParseIntegerValue(std::string_view text, int16_t& value);

// A start date as F1 takes one: a number (a Julian date or yymmdd.hhmmss)
// or an ISO 8601 date (ParseIsoDate), as its Julian date.
bool ParseStartValue(std::string_view text, double& value);

// A latitude or a longitude as F1 takes one, degrees: a number or one with
// its hemisphere letter (ParseCoordinate), or as navigators write it, in
// degrees and minutes (ParsePosition: "40 30.5N", "40d30.5m N", "-40 30.5").
bool ParseLatitudeValue(std::string_view text, double& degrees);
bool ParseLongitudeValue(std::string_view text, double& degrees);

// A time zone as F1 takes one: hours, with a fraction or minutes
// (ParseTimeZone).
bool ParseZoneValue(std::string_view text, ZoneOffset& zone);

// A text that is not blank, as it is given.
bool ParseNameValue(std::string_view text, std::string& name);

// The edition of a year: the decimal digits of a year of an edition (1960
// to 2059); false for anything else (empty, a sign, a fraction, letters, a
// year without an edition).
bool ParseYearValue(std::string_view text, const Edition*& edition);

// What the value of --year must be: "a year from 1960 to 2059", from the
// years of the editions.
std::string YearValues();

// An encoding of the output file: "utf-8" or "cp437".
bool ParseFileEncodingValue(std::string_view text, FileEncoding& encoding);

// ---- tables of options -------------------------------------------------------

// The type of the record and of the field that a pointer to a member names.
template <class Member>
struct MemberPointer;
template <class Record, class Field>
struct MemberPointer<Field Record::*> {
  using RecordType = Record;
  using FieldType = Field;
};

// The type of the value that a reader of values gives.
template <class Reader>
struct ReaderValue;
template <class Value>
struct ReaderValue<bool (*)(std::string_view, Value&)> {
  using Type = Value;
};

// ReadInto<&Record::field, Reader>: the `read` of a CommandOption that reads
// its value with Reader into that field (a field of the value's type or an
// optional of it).
template <auto Field, auto Reader>
bool ReadInto(std::string_view text, typename MemberPointer<decltype(Field)>::RecordType& record) {
  typename ReaderValue<decltype(Reader)>::Type value{};
  if (!Reader(text, value)) return false;
  record.*Field = value;
  return true;
}

// SetFlag<&Record::field>: the `read` of a flag, which sets its field.
template <auto Field>
bool SetFlag(std::string_view, typename MemberPointer<decltype(Field)>::RecordType& record) {
  record.*Field = true;
  return true;
}
