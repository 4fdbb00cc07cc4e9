#!/usr/bin/env python3
"""Turns the art into the pictures that the game loads.

Every module in art/ that has a `pictures()` function returns {resource path: SVG text}. The SVG's width and height
are the sprite's size in design pixels, 100 to a canvas unit. Each picture is rendered at a few zoom levels, so that
the game never decodes much more than it shows, and is listed in `sprites.index`.
"""

import argparse
import importlib
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ART = Path(__file__).resolve().parent / "art"


def collect(modules, svg_folder):
    """All pictures of the named art modules and of a folder of ready SVG files, by resource path."""
    sys.dont_write_bytecode = True
    sys.path.insert(0, str(ART))
    pictures = {}
    for name in modules or sorted(file.stem for file in ART.glob("*.py")):
        pictures.update(getattr(importlib.import_module(name), "pictures", dict)())
    for file in sorted(svg_folder.rglob("*.svg")) if svg_folder else []:
        pictures[file.relative_to(svg_folder).with_suffix("").as_posix()] = file.read_text(encoding="utf-8")
    return pictures


class Picture:
    def __init__(self, path, svg):
        self.path, self.svg = path, svg.encode()
        tag = re.search(r"<svg[^>]*>", svg).group()
        self.width, self.height = (int(re.search(rf'\s{side}="(\d+)"', tag).group(1)) for side in ("width", "height"))
        self.opaque = path.startswith("sprites/bg_")
        self.extension = "jpg" if self.opaque else "png"

    def levels(self):
        """Zoom levels in percent; 160 is pixel for pixel on a screen 1280 wide."""
        if self.opaque:
            return [160, 240, 320]
        return [160, 320, 640] if self.width * self.height <= 5000 else [160, 320]

    def render(self, level):
        width, height = (str(round(side * level / 100)) for side in (self.width, self.height))
        data = pipe(["rsvg-convert", "-w", width, "-h", height], self.svg)
        if self.opaque:
            colour_sampling = "-sample=1x1" if level == 160 else "-sample=2x2"  # finer levels can spare colour detail
            data = pipe(["pnmtojpeg", "-quality=87", "-optimize", colour_sampling], pipe(["pngtopnm"], data))
        return data

    def bake(self, out, sources):
        """Writes the levels, unless they are there and were made from this very SVG."""
        source = sources / f"{self.path}.svg"
        files = {level: out / f"{self.path}@{level}.{self.extension}" for level in self.levels()}
        if source.exists() and source.read_bytes() == self.svg and all(file.exists() for file in files.values()):
            return
        for level, file in files.items():
            write(file, self.render(level))
        write(source, self.svg)

    def index_line(self):
        return " ".join(map(str, [self.path, self.width, self.height, self.extension, *self.levels()])) + "\n"


def pipe(command, data):
    return subprocess.run(command, input=data, stdout=subprocess.PIPE, check=True).stdout


def write(file, data):
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_bytes(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, required=True, help="the game's resource folder")
    parser.add_argument("--sources", type=Path, required=True, help="where the SVG of each picture is kept")
    parser.add_argument("--svg", type=Path, help="a folder of further SVG files, named by resource path")
    parser.add_argument("modules", nargs="*", help="art modules to bake; all by default")
    args = parser.parse_args()

    pictures = [Picture(path, svg) for path, svg in sorted(collect(args.modules, args.svg).items())]
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        list(pool.map(lambda picture: picture.bake(args.out, args.sources), pictures))
    write(args.out / "sprites.index", "".join(picture.index_line() for picture in pictures).encode())


if __name__ == "__main__":
    main()
