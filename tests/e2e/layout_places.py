#!/usr/bin/env python3
"""The places and colours the end-to-end scripts look at, from the layout.json the build
writes, as bash assignments for xsession.sh to evaluate.

Usage: layout_places.py LAYOUT.json

All places are twips from the window's client area:
  PLACE[name]="left top width height"   every control and frame but the lines
  BACKGROUND[name]="r,g,b"              where the layout gives one
  BEHIND[name]="r,g,b"                  what shows at the control's centre where it is
                                        transparent: the first opaque control behind it
                                        that covers that point, or else its frame
  FREE[frame]="left top"                the point of the frame farthest from its edges and
                                        from every control in it
  KNOB_UPPER, KNOB_LOWER                the knobs of SW1 to SW6, in order
  TWIPS_PER_PIXEL, WINDOW_TWIPS ("width height")
  LOWEST_TEMPERATURE, HIGHEST_TEMPERATURE, FIRST_ABOVE_RANGE
                                        the switch's range in whole °C, and the first
                                        temperature above it
"""
import json
import shlex
import sys


def box(control):
    """left, top, right, bottom of any control, lines included."""
    if control["kind"] == "Line":
        xs = (control["x1"], control["x2"])
        ys = (control["y1"], control["y2"])
        return min(xs), min(ys), max(xs), max(ys)
    return (control["left"], control["top"], control["left"] + control["width"],
            control["top"] + control["height"])


def covers(control, x, y):
    left, top, right, bottom = box(control)
    if not (left <= x < right and top <= y < bottom):
        return False
    if control["kind"] == "Circle":
        rx, ry = (right - left) / 2, (bottom - top) / 2
        return ((x - left - rx) / rx) ** 2 + ((y - top - ry) / ry) ** 2 <= 1
    return True


def centre(control):
    left, top, right, bottom = box(control)
    return (left + right) // 2, (top + bottom) // 2


def colour(rgb):
    return ",".join(str(value) for value in rgb)


def behind(control, controls, frames):
    """The colour seen through the control's centre: controls are listed front to back."""
    x, y = centre(control)
    later = controls[controls.index(control) + 1:]
    for other in later:
        if (other.get("frame") == control["frame"] and other["kind"] != "Line"
                and other.get("fill") == "opaque" and other.get("background") is not None
                and covers(other, x, y)):
            return other["background"]
    return frames[control["frame"]].get("background")


def free_point(frame, controls, step=120):
    """The grid point of the frame with the most room to its edges and to every control."""
    left, top, right, bottom = box(frame)
    inside = [box(c) for c in controls if c.get("frame") == frame["name"]]

    def room(x, y):
        gaps = [x - left, right - x, y - top, bottom - y]
        for c_left, c_top, c_right, c_bottom in inside:
            dx = max(c_left - x, 0, x - c_right)
            dy = max(c_top - y, 0, y - c_bottom)
            gaps.append(max(dx, dy))
        return min(gaps)

    points = ((x, y) for x in range(left, right, step) for y in range(top, bottom, step))
    return max(points, key=lambda point: room(*point))


def main():
    with open(sys.argv[1], encoding="utf-8") as file:
        layout = json.load(file)
    controls = layout["controls"]
    frames = {c["name"]: c for c in controls if c["kind"] == "Frame"}
    lines = [
        f"TWIPS_PER_PIXEL={int(layout['twipsPerPixel'])}",
        "WINDOW_TWIPS=" + shlex.quote(f"{layout['window']['width']} {layout['window']['height']}"),
        "KNOB_UPPER=(" + " ".join(shlex.quote(k["upper"]) for k in layout["knobs"]) + ")",
        "KNOB_LOWER=(" + " ".join(shlex.quote(k["lower"]) for k in layout["knobs"]) + ")",
        f"LOWEST_TEMPERATURE={int(layout['temperatureRange']['lowest'])}",
        f"HIGHEST_TEMPERATURE={int(layout['temperatureRange']['highest'])}",
        f"FIRST_ABOVE_RANGE={int(layout['temperatureRange']['highest']) + 1}",
    ]
    for control in controls:
        name = shlex.quote(control["name"])
        if control["kind"] != "Line":
            left, top, right, bottom = box(control)
            place = f"{left} {top} {right - left} {bottom - top}"
            lines.append(f"PLACE[{name}]=" + shlex.quote(place))
        if control.get("background") is not None:
            lines.append(f"BACKGROUND[{name}]=" + shlex.quote(colour(control["background"])))
        if control["kind"] != "Frame" and control["kind"] != "Line":
            seen = behind(control, controls, frames)
            if seen is not None:
                lines.append(f"BEHIND[{name}]=" + shlex.quote(colour(seen)))
    for name, frame in frames.items():
        x, y = free_point(frame, controls)
        lines.append(f"FREE[{shlex.quote(name)}]=" + shlex.quote(f"{x} {y}"))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
