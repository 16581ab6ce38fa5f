// Cross-checks of the 2026 edition with ERFA on DE405's own values (the
// check table tests/data/de405_check_2026.tsv, not the fitted series): the
// F3 apparent places of the Sun, the Moon, Jupiter and Sirius, and the
// Moon's line of F7, which takes its places at TT = UT + Delta T of 2026.
//
// The reductions are composed from ERFA's routines as in place_erfa_test.cpp
// (light time iterated with the Earth at TDB, eraLd / eraLdsun, eraAb,
// eraPmat76, eraNutm80, eraPmpx), fed with DE405 positions: at the check
// instants themselves, and at the few seconds to minutes of light time
// before them by Lagrange interpolation over the neighbouring check
// instants.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "astro/constants.h"
#include "astro/edition.h"
#include "astro/ephemeris_context.h"
#include "catalog/catalog.h"
#include "displays/positions.h"
#include "pty_session.h"

namespace {

// The objects in memory of these tests: the built-in list (a test that
// changes an entry has a catalog of its own).
Catalog catalog;

constexpr double C = LightSpeedAuPerDay;
constexpr double SecondsPerDay = 86400.0;

// DE405's values at the instants of a check table, by series name.
class CheckData {
 public:
  explicit CheckData(const std::string& file) {
    std::ifstream in(std::string(CT_TEST_DATA) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream s(line);
      double date;
      std::string series;
      Row r;
      s >> date >> series >> r.v[0] >> r.v[1] >> r.v[2];
      if (!s) continue;
      r.date = date;
      rows_[series].push_back(r);
    }
    for (auto& [series, rows] : rows_)
      std::sort(rows.begin(), rows.end(),
                [](const Row& a, const Row& b) { return a.date < b.date; });
  }
  bool Empty() const { return rows_.empty(); }

  // The instants of the check table (those of the SUN series).
  std::vector<double> Instants() const {
    std::vector<double> out;
    for (const Row& r : rows_.at("SUN")) out.push_back(r.date);
    return out;
  }

  // The value of `series` at TDB `date`: the table's own at a check instant,
  // else the Lagrange polynomial through the eight check instants nearest
  // to it.
  void At(const std::string& series, double date, double out[3]) const {
    const std::vector<Row>& rows = rows_.at(series);
    std::vector<const Row*> nodes;
    for (const Row& r : rows) nodes.push_back(&r);
    std::sort(nodes.begin(), nodes.end(), [date](const Row* a, const Row* b) {
      return std::fabs(a->date - date) < std::fabs(b->date - date);
    });
    if (nodes[0]->date == date) {
      for (int i = 0; i < 3; ++i) out[i] = nodes[0]->v[i];
      return;
    }
    nodes.resize(8);
    for (int i = 0; i < 3; ++i) out[i] = 0.0;
    for (const Row* a : nodes) {
      double w = 1.0;
      for (const Row* b : nodes)
        if (b != a) w *= (date - b->date) / (a->date - b->date);
      for (int i = 0; i < 3; ++i) out[i] += w * a->v[i];
    }
  }

  // A body's barycentric position (the Moon: geocentric plus the Earth).
  void Barycentric(int16_t body, double date, double out[3]) const {
    static const char* const names[] = {"SUN",     "MERCURY", "VENUS",          "EARTH",
                                        "MARS",    "JUPITER", "SATURN",         "URANUS",
                                        "NEPTUNE", "PLUTO",   "MOON_GEOCENTRIC"};
    At(names[body], date, out);
    if (body == 10) {
      double earth[3];
      At("EARTH", date, earth);
      for (int i = 0; i < 3; ++i) out[i] += earth[i];
    }
  }

 private:
  struct Row {
    double date;
    double v[3];
  };
  std::map<std::string, std::vector<Row>> rows_;
};

void ToTrueOfDate(double tdb, double v[3]) {
  double rp[3][3], rn[3][3], t[3];
  eraPmat76(tdb, 0.0, rp);
  eraNutm80(tdb, 0.0, rn);
  eraRxp(rp, v, t);
  eraRxp(rn, t, v);
}

// Aberration by the Earth's barycentric velocity ev (AU/day) of the unit
// vector p seen from the heliocentric Earth eh.
void Aberrate(const double p[3], const double ev[3], const double eh[3], double out[3]) {
  double vc[3], eu[3], em;
  eraSxp(1.0 / C, const_cast<double*>(ev), vc);
  eraPn(const_cast<double*>(eh), &em, eu);
  eraAb(const_cast<double*>(p), vc, em, std::sqrt(1.0 - eraPdp(vc, vc)), out);
}

// The apparent place (RA radians in [0, 2 pi), Dec radians) of a body at the
// TDB instant tb of the check table, and its geometric distance (AU).
void ErfaBodyPlace(const CheckData& de405, double tb, int16_t body, double& ra, double& dec,
                   double& distance) {
  double e[3], ev[3], sun[3], eh[3], p[3], g[3];
  de405.At("EARTH", tb, e);
  de405.At("EARTH_VELOCITY", tb, ev);
  de405.At("SUN", tb, sun);
  eraPmp(e, sun, eh);
  de405.Barycentric(body, tb, p);
  eraPmp(p, e, g);
  distance = eraPm(g);
  double tau = distance / C, previous = 0.0;
  do {
    previous = tau;
    de405.Barycentric(body, tb - tau, p);
    eraPmp(p, e, g);
    tau = eraPm(g) / C;
  } while (std::fabs(tau - previous) >= 1e-8);
  double pu[3], r;
  eraPn(g, &r, pu);
  double deflected[3];
  if (body == 0) {
    eraCp(pu, deflected);  // the Sun's own light
  } else {
    double q[3], qu[3], eu[3], em;
    eraPpp(eh, g, q);
    eraPn(q, &r, qu);
    eraPn(eh, &em, eu);
    eraLd(1.0, pu, qu, eu, em, 1e-9, deflected);
  }
  Aberrate(deflected, ev, eh, g);
  ToTrueOfDate(tb, g);
  eraC2s(g, &ra, &dec);
  ra = eraAnp(ra);
}

// The apparent place of a catalogue star at the check instant `date`
// (stars take the date as TDB unchanged).
void ErfaStarPlace(const CheckData& de405, double date, const StarRecord& s, double& ra,
                   double& dec) {
  double e[3], ev[3], sun[3], eh[3];
  de405.At("EARTH", date, e);
  de405.At("EARTH_VELOCITY", date, ev);
  de405.At("SUN", date, sun);
  eraPmp(e, sun, eh);
  const double pr = s.pmRa * 15.0 * ERFA_DAS2R / 100.0;  // RA rate, radians per year
  const double pd = s.pmDec * ERFA_DAS2R / 100.0;
  double pco[3], eu[3], em, deflected[3], g[3];
  eraPmpx(s.ra * 15.0 * ERFA_DD2R, s.dec * ERFA_DD2R, pr, pd, s.parallax, s.radialVelocity,
          (date - ERFA_DJ00) / ERFA_DJY, e, pco);
  eraPn(eh, &em, eu);
  eraLdsun(pco, eu, em, deflected);
  Aberrate(deflected, ev, eh, g);
  ToTrueOfDate(date, g);
  eraC2s(g, &ra, &dec);
  ra = eraAnp(ra);
}

// TT of a TDB instant (ERFA's TDB - TT at the geocentre).
double TtOfTdb(double tdb) {
  double tt = tdb;
  for (int i = 0; i < 2; ++i) tt = tdb - eraDtdb(tt, 0.0, 0.0, 0.0, 0.0, 0.0) / SecondsPerDay;
  return tt;
}

// A sexagesimal text "[s] a b c" of the tables as a number in units of its
// first field.
double Sexagesimal(std::string_view text) {
  std::string t(text);
  const bool negative = t.find('-') != std::string::npos;
  for (char& c : t)
    if (c == '+' || c == '-') c = ' ';
  std::istringstream s(t);
  double a = 0.0, b = 0.0, c = 0.0;
  s >> a >> b >> c;
  const double value = a + b / 60.0 + c / 3600.0;
  return negative ? -value : value;
}

std::vector<std::string> Sunk;
void Sink(std::string_view line) { Sunk.emplace_back(line); }

// F3 apparent places: each printed right ascension within 0.001 s of time
// and declination within 0.01" of ERFA's (one unit of the last printed
// digit), the distance within 1e-7 AU.
TEST(EditionAgainstErfa, ApparentPlacesOf2026WithinALastDigit) {
  const CheckData de405("de405_check_2026.tsv");
  ASSERT_FALSE(de405.Empty()) << "check table of 2026 missing";
  const Edition* edition = FindEdition(2026);
  ASSERT_NE(edition, nullptr);
  EphemerisContext context(*edition);
  LoadBuiltInCatalog(catalog);
  const std::vector<double> instants = de405.Instants();
  ASSERT_GT(instants.size(), 290u);

  int checked = 0;
  double worstRa = 0.0, worstDec = 0.0;  // seconds of time, arcseconds
  // Every twentieth check instant after the first day of the span (a body
  // place at the very first date reaches back before it).
  for (size_t k = 3; k < instants.size(); k += 20) {
    const double tb = instants[k];
    // The Sun, the Moon, Jupiter: at the TT whose TDB is the check instant.
    for (int16_t object : {0, 10, 5, -18}) {
      const bool star = object < 0;
      const double date = star ? tb : TtOfTdb(tb);
      Sunk.clear();
      ASSERT_EQ(PositionsTable(catalog, PositionsKind::Apparent, ObjectFromNumber(object).value(),
                               "OBJECT  ", date, 0.0, 1, context, Sink)
                    .linesWritten,
                1)
          << object << " " << date;
      // Composed line: date columns 1-36, blank, RA in 38-51, blank, Dec in
      // 53-66, then the distance in 67-78 for a body.
      const std::string& line = Sunk.back();
      double ra, dec, distance = 0.0;
      if (star) {
        ErfaStarPlace(de405, tb, CatalogStar(catalog, -object), ra, dec);
      } else {
        ErfaBodyPlace(de405, tb, object, ra, dec, distance);
      }
      const double raSeconds = ra / ERFA_D2PI * 86400.0;
      const double printedRa = Sexagesimal(line.substr(37, 14)) * 3600.0;
      double dRa = std::fabs(printedRa - raSeconds);
      dRa = std::min(dRa, 86400.0 - dRa);
      const double dDec = std::fabs(Sexagesimal(line.substr(52, 14)) * 3600.0 - dec * ERFA_DR2AS);
      EXPECT_LE(dRa, 0.001) << object << " " << line;
      EXPECT_LE(dDec, 0.01) << object << " " << line;
      if (!star) {
        EXPECT_NEAR(std::stod(line.substr(66, 12)), distance, 1e-7) << line;
      }
      worstRa = std::max(worstRa, dRa);
      worstDec = std::max(worstDec, dDec);
      ++checked;
    }
  }
  EXPECT_GE(checked, 4 * 14);
  RecordProperty("worst_ra_s", std::to_string(worstRa));
  RecordProperty("worst_dec_arcsec", std::to_string(worstDec));
}

// Delta T of a year in data/delta-t.tsv (TT - UT1 at July 1.0, seconds).
double DeltaTOfYear(int year) {
  std::ifstream in(std::string(CT_TEST_DATA) + "/../../data/delta-t.tsv");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    int y;
    double value;
    if (s >> y >> value && y == year) return value;
  }
  return NAN;
}

// The Moon's Greenwich hour angle and declination (degrees) at UT from
// ERFA: apparent sidereal time eraGst94 at UT, the apparent place at TT =
// UT + deltaT through the check table.
void ErfaMoonHourAngle(const CheckData& de405, double ut, double deltaT, double& gha, double& dec) {
  const double tt = ut + deltaT / SecondsPerDay;
  const double tb = tt + eraDtdb(tt, 0.0, 0.0, 0.0, 0.0, 0.0) / SecondsPerDay;
  double ra, distance;
  ErfaBodyPlace(de405, tb, 10, ra, dec, distance);
  gha = eraAnp(eraGst94(ut, 0.0) - ra) / ERFA_DD2R;
  dec /= ERFA_DD2R;
}

// F7 with --year 2026: the Moon's row at an instant at which the Moon runs
// fast in right ascension (near perigee and the solstice), from the
// program's screen, against ERFA with the Delta T of 2026.  A table that
// took 1989's 56.7 s instead (12 s less) would put the Moon's hour angle
// 0.12' or more off.
TEST(EditionAgainstErfa, NavigationOf2026TakesItsDeltaT) {
  const CheckData de405("de405_check_2026.tsv");
  ASSERT_FALSE(de405.Empty());
  const double deltaT = DeltaTOfYear(2026);
  ASSERT_NEAR(deltaT, 68.8, 1.0);

  // The check instant of the span at which the Moon's hour angle changes
  // most with Delta T (from the table itself), and the UT whose TT has it
  // as its TDB.
  double tb = 0.0, largest = 0.0;
  for (double instant : de405.Instants()) {
    if (instant < FindEdition(2026)->span.firstAllowedDate + 1.0) continue;
    const double ut = TtOfTdb(instant) - deltaT / SecondsPerDay;
    double gha, dec, ghaLess, decLess;
    ErfaMoonHourAngle(de405, ut, deltaT, gha, dec);
    ErfaMoonHourAngle(de405, ut, 56.7, ghaLess, decLess);
    const double shift = std::fabs(gha - ghaLess) * 60.0;
    if (shift > largest) {
      largest = shift;
      tb = instant;
    }
  }
  ASSERT_GT(largest, 0.12) << "no instant separates the two values of Delta T";
  const double ut = TtOfTdb(tb) - deltaT / SecondsPerDay;
  double gha, dec;
  ErfaMoonHourAngle(de405, ut, deltaT, gha, dec);

  e2e::SessionOptions options;
  options.args = {"--year", "2026"};
  e2e::Session s(e2e::MakeTempDir(), options);
  e2e::WaitForStart(s);
  char start[32];
  std::snprintf(start, sizeof start, "%.8f", ut);
  e2e::SetValues(s, {{e2e::kF1, "Enter starting date [JD or yymmdd.hhmmss]: ", start}});
  const size_t at = s.LineCount();
  s.Send(e2e::kF7);
  ASSERT_TRUE(s.WaitFor("Enter object name: "));
  s.Type("MOON");
  // The editions other than 1989 ask for a sight after the table: Enter
  // skips it.
  ASSERT_TRUE(s.WaitFor("Sextant altitude Hs of MOON, 35 12.4 (Enter skips): "));
  s.Type("");
  const std::vector<std::string> lines = e2e::LinesToPause(s, at);
  std::string moon;
  for (const std::string& line : lines)
    if (line.rfind("MOON    ", 0) == 0) moon = line;
  ASSERT_FALSE(moon.empty());
  // On the screen (from 0): GHA "ddd mm.m" at 11-18, declination "Ldd mm.m"
  // at 22-29 (n north, s south).
  const double printedGha = std::stod(moon.substr(11, 3)) + std::stod(moon.substr(15, 4)) / 60.0;
  const double printedDec = (moon[22] == 's' ? -1.0 : 1.0) *
                            (std::stod(moon.substr(23, 2)) + std::stod(moon.substr(26, 4)) / 60.0);
  double dGha = std::fabs(printedGha - gha);
  dGha = std::min(dGha, 360.0 - dGha);
  // Half a unit of the printed 0.1' and the reduced accuracy of the table.
  EXPECT_LT(dGha * 60.0, 0.07) << moon << " ERFA GHA " << gha;
  EXPECT_LT(std::fabs(printedDec - dec) * 60.0, 0.07) << moon << " ERFA Dec " << dec;
  e2e::Continue(s);
  e2e::Quit(s);
}

}  // namespace
