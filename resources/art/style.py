"""The palette and the few SVG functions that all the art shares."""

# The interface's texts are TEXT_YELLOW outlined in TEXT_NAVY; everything else is chosen to suit them.
TEXT_YELLOW, TEXT_NAVY = "#ffd800", "#002743"

NIGHT_DEEP, NIGHT, NIGHT_LIGHT = "#04121f", "#0a2540", "#17456b"
JADE_DEEP, JADE, JADE_LIGHT = "#06382f", "#12795c", "#4fc39a"
LACQUER_DEEP, LACQUER, LACQUER_LIGHT = "#5c0f14", "#b3242a", "#e8553f"
GOLD_DEEP, GOLD, GOLD_LIGHT = "#8a5f1c", "#dcae4a", "#fff0b3"
IVORY_DEEP, IVORY, IVORY_LIGHT = "#d9cba6", "#f6efdb", "#fffdf5"

DISPLAY_FONT = 'font-family="Dosis" font-weight="800"'
BRUSH_FONT = 'font-family="LXGW WenKai" font-weight="700"'


def svg(width, height, *body):
    """A whole document, `width` by `height` design pixels."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">{"".join(body)}</svg>')


def stops(colours):
    """Gradient stops: each a colour, spread evenly, or (offset, colour) or (offset, colour, opacity)."""
    def stop(index, entry):
        offset, colour, *opacity = (index / (len(colours) - 1), entry) if isinstance(entry, str) else entry
        return f'<stop offset="{offset:.3f}" stop-color="{colour}" stop-opacity="{opacity[0] if opacity else 1}"/>'
    return "".join(stop(index, entry) for index, entry in enumerate(colours))


def linear(name, *colours, towards=(0, 1)):
    """A gradient across the box of the shape that it fills, downward by default."""
    return (f'<linearGradient id="{name}" x1="0" y1="0" x2="{towards[0]}" y2="{towards[1]}">'
            f'{stops(colours)}</linearGradient>')


def radial(name, *colours, centre=(0.5, 0.5), radius=0.5):
    return (f'<radialGradient id="{name}" cx="{centre[0]}" cy="{centre[1]}" r="{radius}">'
            f'{stops(colours)}</radialGradient>')


def blur(name, deviation):
    return (f'<filter id="{name}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{deviation}"/></filter>')


def place(x, y, *body, scale=1, rotate=0):
    return f'<g transform="translate({x:.2f} {y:.2f}) rotate({rotate:.2f}) scale({scale:.4f})">{"".join(body)}</g>'
