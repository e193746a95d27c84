"""radix.chart against radix-tool's rows, its arguments and its problems."""
import json
import os
import subprocess
import tempfile

import pytest

import radix

TOOL = os.environ["RADIX_TOOL"]

# Record lines: Moscow (the README's line), the southern and western
# hemispheres, a day without a time, a CP866 name, a chart near the polar
# circle, the first years of the century.
LINES = [
    "NonName 2.4.1963.1:3000(55.0000,37.0000)",
    "Bernal_Tomas 5.5.1938.16:2000(-34.3600,-58.2200)",
    "Таранова_Ефросинья 14.3.1890(59.5700,30.1900)",
    "Wakefield_Edith 3.2.1894.23:4000(40.4251,-74.0023)",
    "North 21.6.1990.12:0000(69.4000,18.5700)",
    "Early 1.1.1901.0:0000(0.0000,0.0000)",
]


def batch_rows(lines):
    """The rows radix-tool batch --format jsonl --speeds writes for the lines."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "charts.ddd")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        run = subprocess.run([TOOL, "batch", path, "--format", "jsonl", "--speeds"],
                             capture_output=True, text=True, check=True)
    rows = [json.loads(row) for row in run.stdout.splitlines()]
    for row in rows:
        del row["file"], row["line"]
    return rows


def test_to_dict_is_the_batch_row():
    for line, row in zip(LINES, batch_rows(LINES), strict=True):
        assert radix.chart(line).to_dict() == row, line


def test_attributes_agree_with_the_row():
    for line in LINES:
        chart = radix.chart(line)
        row = chart.to_dict()
        assert chart.name == row["name"]
        assert [o["name"] for o in row["objects"]] == list(chart.positions)
        for o in row["objects"]:
            name = o["name"]
            if o["longitude"] is None:
                assert chart.positions[name] is None
            else:
                assert chart.positions[name] == pytest.approx(o["longitude"], abs=1e-6)
                assert 0.0 <= chart.positions[name] < 360.0
            assert chart.signs[name] == o["sign"]
            assert chart.houses[name] == o["house"]
            if o["speed"] is None:
                assert chart.speeds[name] is None
            else:
                assert chart.speeds[name] == pytest.approx(o["speed"], abs=1e-6)
        assert chart.cusps == pytest.approx(row["cusps"], abs=1e-6)


def test_moon_moves_fastest_and_sun_about_a_degree():
    speeds = radix.chart(LINES[0]).speeds
    assert 0.95 < speeds["Sun"] < 1.03
    assert 11.5 < speeds["Moon"] < 15.5


def test_a_moment_and_place_give_the_same_chart_as_its_line():
    by_line = radix.chart(LINES[0])
    by_moment = radix.chart(moment=by_line.moment, lat=55.0, lon=37.0)
    assert by_moment.positions == pytest.approx(by_line.positions, abs=1e-9)
    assert by_moment.cusps == pytest.approx(by_line.cusps, abs=1e-9)
    assert by_moment.name == "NonName"


def test_a_line_of_cp866_bytes_reads_as_its_text():
    text = LINES[2]
    assert radix.chart(text.encode("cp866")).to_dict() == radix.chart(text).to_dict()


def test_houses_at_a_pole_are_not_computed_and_noted():
    chart = radix.chart(moment=0.5, lat=90.0, lon=0.0)
    assert chart.cusps == [None] * 12
    assert set(chart.houses.values()) == {0}
    assert chart.notes


@pytest.mark.parametrize("call, code", [
    (lambda: radix.chart("NonName 32.13.1963.1:3000(55.0000,37.0000)"), "bad_record"),
    (lambda: radix.chart("NonName"), "record_without_date"),
    (lambda: radix.chart(""), "record_empty"),
    (lambda: radix.chart("NonName 2.4.1963(55.0000,37.0000) extra"), "extra_argument"),
    (lambda: radix.chart(), "missing_argument"),
    (lambda: radix.chart("NonName 2.4.1963(55.0000,37.0000)", moment=0.6), "conflicting_options"),
    (lambda: radix.chart("NonName 2.4.1963(55.0000,37.0000)", lat=1.0), "conflicting_options"),
    (lambda: radix.chart(moment=0.6, lat=91.0), "out_of_range"),
    (lambda: radix.chart(moment=0.6, lon=-180.5), "out_of_range"),
    (lambda: radix.chart(moment=float("nan")), "out_of_range"),
    (lambda: radix.chart(moment=1e9), "out_of_range"),
])
def test_problems_raise_the_error_with_their_code(call, code):
    with pytest.raises(radix.Error) as raised:
        call()
    assert raised.value.code == code
    assert str(raised.value)


def test_the_error_is_a_value_error():
    assert issubclass(radix.Error, ValueError)
