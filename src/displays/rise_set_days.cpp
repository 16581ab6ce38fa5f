// Rise and set by local day: the records of the table by transit, regrouped
// by the zone date of each event.
#include "displays/rise_set_days.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "console/console.h"
#include "dates/dates.h"
#include "displays/rise_set.h"

namespace {

// The events of the rise and set table, in the columns of its records.
const char* const EventColumns[3] = {"rise", "local_transit", "set"};
const char* const TwilightColumns[6] = {"civil_morning",        "civil_evening",
                                        "nautical_morning",     "nautical_evening",
                                        "astronomical_morning", "astronomical_evening"};

// "2026-01-01" of a Julian date of 0 h.
std::string IsoDate(double jd) {
  int16_t year, month, day;
  std::string monthName;
  double hours;
  JulianToCalendar(jd + 1e-6, year, month, day, monthName, hours);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// The line date of a record of the table by transit (its iso_tdt) and the
// zone date of one of its ISO cells: the first ten characters.
std::string DateOf(const std::string& iso) { return iso.size() >= 10 ? iso.substr(0, 10) : ""; }

// A day's mark for an event that has no time on it, from the marks of the
// line of that date: the object stays up or down, else the day has none.
std::string MissingMark(const std::map<std::string, std::string>* line, const char* event) {
  if (line != nullptr) {
    const std::string& mark = line->at(std::string(event) + "_mark");
    if (mark == "up as the day begins" || mark == "does not set") return "up all day";
    if (mark == "does not rise" || mark == "did not rise") return "down all day";
  }
  return "none this day";
}

// "hh mm" of an ISO cell's time, or the text of its mark.
std::string TimeText(const std::string& iso, const std::string& mark) {
  if (!iso.empty()) {  // the hours as the table by transit shows them: " 6 38"
    std::string hours = iso.substr(11, 2);
    if (hours[0] == '0') hours[0] = ' ';
    return hours + " " + iso.substr(14, 2);
  }
  if (mark == "up all day") return "** **";
  if (mark == "down all day") return "-- --";
  return "     ";
}

std::string Padded(std::string text, size_t width) {
  while (text.size() < width) text = " " + text;
  return text;
}

}  // namespace

std::vector<std::string> RiseSetDayColumns(bool twilight) {
  // The columns of the rise and set records, the local date in place of the
  // instant of the line (jd_tdt, iso_tdt).
  std::vector<std::string> columns = RiseSetColumns(twilight);
  columns.erase(columns.begin() + 1, columns.begin() + 3);
  columns.insert(columns.begin() + 1, "date");
  return columns;
}

TableResult RiseSetDaysTable(const Catalog& catalog, const FoundObject& object,
                             std::string_view displayName, const Observer& observer,
                             double firstDate, double lastDate, EphemerisContext& context,
                             const TableOutput& out, bool twilight, std::string_view zoneName) {
  // The table by transit from two days before to two after, its records
  // kept by column; its title and headings shown as they are.
  std::vector<std::string> columns;
  std::vector<std::map<std::string, std::string>> records;
  bool headings = false;
  TableOutput capture(
      [&](std::string_view line) {
        // The title and the notes, not the headings of the transit lines.
        if (headings || line.find("Ephemeris Transit") != std::string_view::npos) {
          headings = true;
          return;
        }
        out.line(line);
      },
      [&](const TableColumns& names) { columns = names; },
      [&](const TableCells& cells) {
        std::map<std::string, std::string> record;
        for (size_t i = 0; i < columns.size() && i < cells.size(); ++i)
          record[columns[i]] = cells[i];
        records.push_back(record);
      },
      [&](std::string_view text) { out.message(text); });
  capture.tableLines = false;
  std::vector<TwilightDay> store;
  const bool withTwilight = twilight && IsBody(object, Body::Sun);
  const int days = static_cast<int>(std::lround(lastDate - firstDate)) + 1;
  const TableResult run =
      RiseSetTable(catalog, object, displayName, observer, firstDate - 2.0, 1.0, days + 4, context,
                   capture, withTwilight ? &store : nullptr, zoneName);

  out.line(ComposeLine({{2, "   Date        Rise (Azm)  Trans (Alt)   Set  (Azm)"}}));
  out.Header(RiseSetDayColumns(withTwilight));

  // Each event by the zone date its time falls on (the first of a date).
  std::map<std::string, const std::map<std::string, std::string>*> byDate[3], twilightByDate[6],
      lineOfDate;
  for (const auto& r : records) {
    if (r.at("rise_mark") == "transit only") continue;
    lineOfDate.emplace(DateOf(r.at("iso_tdt")), &r);
    for (int e = 0; e < 3; ++e) {
      const std::string& iso = r.at(std::string(EventColumns[e]) + "_iso_zone");
      if (!iso.empty()) byDate[e].emplace(DateOf(iso), &r);
    }
    if (withTwilight)
      for (int k = 0; k < 6; ++k) {
        const std::string& iso = r.at(std::string(TwilightColumns[k]) + "_iso_zone");
        if (!iso.empty()) twilightByDate[k].emplace(DateOf(iso), &r);
      }
  }

  int written = 0;
  for (int d = 0; d < days; ++d) {
    const double jd = firstDate + d;
    const std::string date = IsoDate(jd);
    auto lineIt = lineOfDate.find(date);
    const std::map<std::string, std::string>* line =
        lineIt != lineOfDate.end() ? lineIt->second : nullptr;
    if (run.status != TableStatus::Complete && line == nullptr) {
      // The table by transit ended (a refused date): so do the days.
      return EndedEarly(written, run.end);
    }
    TableCells cells = {NameCell(displayName), date};
    std::string texts[3], azimuths[3];
    for (int e = 0; e < 3; ++e) {
      const std::string name = EventColumns[e];
      auto it = byDate[e].find(date);
      if (it != byDate[e].end()) {
        const auto& r = *it->second;
        cells.push_back(r.at(name + "_iso_zone"));
        if (e == 1) {
          cells.push_back(r.at("transit_side"));
          cells.push_back(r.at("transit_altitude_degrees"));
          cells.push_back(r.at("transit_mark"));
          azimuths[e] = (r.at("transit_side") == "north" ? "n" : "s") +
                        Padded(r.at("transit_altitude_degrees"), 2);
        } else {
          cells.push_back(r.at(name + "_azimuth_degrees"));
          cells.push_back(r.at(name + "_mark"));
          azimuths[e] = Padded(r.at(name + "_azimuth_degrees"), 3);
        }
        texts[e] = TimeText(r.at(name + "_iso_zone"), "");
      } else {
        const std::string mark = MissingMark(line, e == 1 ? "transit" : EventColumns[e]);
        const std::string transitMark = e == 1 ? "none this day" : mark;
        if (e == 1)
          cells.insert(cells.end(), {"", "", "", transitMark});
        else
          cells.insert(cells.end(), {"", "", mark});
        texts[e] = TimeText("", e == 1 ? transitMark : mark);
        azimuths[e] = e == 1 ? "   "
                             : (mark == "up all day"     ? "***"
                                : mark == "down all day" ? "---"
                                                         : "   ");
      }
    }
    if (withTwilight)
      for (int k = 0; k < 6; ++k) {
        auto it = twilightByDate[k].find(date);
        if (it != twilightByDate[k].end()) {
          cells.insert(cells.end(),
                       {it->second->at(std::string(TwilightColumns[k]) + "_iso_zone"), ""});
        } else {
          const std::string own =
              line != nullptr ? line->at(std::string(TwilightColumns[k]) + "_mark") : "";
          cells.insert(cells.end(), {"", own.empty() ? "none this day" : own});
        }
      }
    int16_t year, month, day;
    std::string monthName;
    double hours;
    JulianToCalendar(jd + 1e-6, year, month, day, monthName, hours);
    std::string text = " " + FixedInteger(year, 4, false) + " " + monthName + " " +
                       FixedInteger(day, 2, false) + "   ";
    text += " " + texts[0] + " (" + azimuths[0] + ") ";
    text += " " + texts[1] + " (" + azimuths[1] + ") ";
    text += " " + texts[2] + " (" + azimuths[2] + ")";
    if (out.tableLines) out.line(text);
    if (out.cells) out.cells(cells);
    ++written;
  }
  return {TableStatus::Complete, written, TableEnd::None};
}
