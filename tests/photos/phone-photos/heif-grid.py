#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Rewrites a HEIF file of several pictures, such as heif-enc writes, the way
phones write theirs: its tiles become one picture of a grid, the primary one,
with the rotation, colours and EXIF data a phone gives it.

IN's pictures are taken in their order: first the --others pictures, which
stay top-level pictures as they are (a burst's other shots), then the tiles
row by row, then the thumbnail if --thumbnail is given.

Usage: heif-grid.py --grid COLUMNSxROWS --size WIDTHxHEIGHT [--others N]
       [--thumbnail] [--irot QUARTERS] [--icc FILE | --nclx P,T,M,FULL]
       [--exif TIFF] [--grid-in idat|mdat] IN OUT
"""

import argparse
import struct
import sys


def box(kind, payload):
    return struct.pack('>I4s', 8 + len(payload), kind) + payload


def full_box(kind, version, flags, payload):
    return box(kind, struct.pack('>I', version << 24 | flags) + payload)


def children(data, start=0, end=None):
    """The boxes in data[start:end]: (type, payload, offset of the box)."""
    end = len(data) if end is None else end
    at = start
    while at < end:
        size, kind = struct.unpack_from('>I4s', data, at)
        header = 8
        if size == 1:
            size = struct.unpack_from('>Q', data, at + 8)[0]
            header = 16
        elif size == 0:
            size = end - at
        if size < header or at + size > end:
            sys.exit(f'damaged box {kind!r} at {at}')
        yield kind, data[at + header:at + size], at
        at += size


def uint(data, at, size):
    return int.from_bytes(data[at:at + size], 'big'), at + size


def version_flags(payload):
    word = struct.unpack_from('>I', payload)[0]
    return word >> 24, word & 0xFFFFFF


class Item:
    def __init__(self, item_id, kind, flags=0, rest=b'\0', protection=0):
        self.id = item_id
        self.kind = kind
        self.flags = flags          # 1: hidden
        self.rest = rest            # the name and what follows it
        self.protection = protection
        self.method = 0             # iloc construction method: 0 file, 1 idat
        self.reference = 0          # iloc data reference index
        self.extents = []           # (offset, length); with method 0 absolute in the file
        self.added = False          # its extents lie in the mdat box added at the end
        self.properties = []        # (essential, index into ipco counted from 1)


class Meta:
    """The boxes of a HEIF meta box a grid changes, the rest kept as read."""

    def __init__(self, payload):
        self.items = {}
        self.order = []
        self.references = []        # (type, from, [to...])
        self.properties = []        # whole property boxes
        self.idat = b''
        self.before = []            # boxes kept as they are: hdlr, dinf...
        self.primary = None
        locations = None
        for kind, body, _ in children(payload, 4):
            if kind == b'pitm':
                version, _ = version_flags(body)
                self.primary = uint(body, 4, 4 if version else 2)[0]
            elif kind == b'iinf':
                self.read_iinf(body)
            elif kind == b'iloc':
                locations = body
            elif kind == b'iref':
                self.read_iref(body)
            elif kind == b'iprp':
                self.read_iprp(body)
            elif kind == b'idat':
                self.idat = body
            else:
                self.before.append(box(kind, body))
        if locations is None:
            sys.exit('no item locations (iloc)')
        self.read_iloc(locations)

    def read_iinf(self, body):
        version, _ = version_flags(body)
        for kind, entry, _ in children(body, 4 + (4 if version else 2)):
            if kind != b'infe':
                continue
            version, flags = version_flags(entry)
            if version not in (2, 3):
                sys.exit(f'item info of version {version} is not read')
            item_id, at = uint(entry, 4, 2 if version == 2 else 4)
            protection, at = uint(entry, at, 2)
            item = Item(item_id, entry[at:at + 4], flags, entry[at + 4:], protection)
            self.items[item_id] = item
            self.order.append(item_id)

    def read_iloc(self, body):
        version, _ = version_flags(body)
        sizes = struct.unpack_from('>H', body, 4)[0]
        offset_size, length_size = sizes >> 12, sizes >> 8 & 15
        base_size, index_size = sizes >> 4 & 15, (sizes & 15 if version else 0)
        count, at = uint(body, 6, 4 if version == 2 else 2)
        for _ in range(count):
            item_id, at = uint(body, at, 4 if version == 2 else 2)
            item = self.items[item_id]
            if version:
                method, at = uint(body, at, 2)
                item.method = method & 15
            item.reference, at = uint(body, at, 2)
            base, at = uint(body, at, base_size)
            extents, at = uint(body, at, 2)
            for _ in range(extents):
                at += index_size
                offset, at = uint(body, at, offset_size)
                length, at = uint(body, at, length_size)
                item.extents.append((base + offset, length))

    def read_iref(self, body):
        version, _ = version_flags(body)
        size = 4 if version else 2
        for kind, entry, _ in children(body, 4):
            source, at = uint(entry, 0, size)
            count, at = uint(entry, at, 2)
            targets = [uint(entry, at + size * i, size)[0] for i in range(count)]
            self.references.append((kind, source, targets))

    def read_iprp(self, body):
        for kind, inner, _ in children(body):
            if kind == b'ipco':
                self.properties = [box(k, prop) for k, prop, _ in children(inner)]
            elif kind == b'ipma':
                version, flags = version_flags(inner)
                count, at = uint(inner, 4, 4)
                for _ in range(count):
                    item_id, at = uint(inner, at, 4 if version else 2)
                    associations, at = uint(inner, at, 1)
                    for _ in range(associations):
                        value, at = uint(inner, at, 2 if flags & 1 else 1)
                        top = 0x8000 if flags & 1 else 0x80
                        self.items[item_id].properties.append((bool(value & top), value & (top - 1)))

    def add_property(self, prop):
        """The index of the property, the same box shared where there is one."""
        if prop not in self.properties:
            self.properties.append(prop)
        return self.properties.index(prop) + 1

    def new_item(self, kind, flags=0):
        item = Item(max(self.items) + 1, kind, flags)
        self.items[item.id] = item
        self.order.append(item.id)
        return item

    def merge_properties(self):
        """Equal property boxes (the tiles' decoder settings) kept once."""
        kept = []
        for item in self.items.values():
            for essential, index in item.properties:
                if self.properties[index - 1] not in kept:
                    kept.append(self.properties[index - 1])
        for item in self.items.values():
            item.properties = [(e, kept.index(self.properties[i - 1]) + 1) for e, i in item.properties]
        self.properties = kept

    def encoded(self, shift, new_data_at):
        """The meta box, the file offsets of the items read moved by `shift`,
        those of the items added counted from new_data_at."""
        iinf = b''.join(self.infe(self.items[i]) for i in self.order)
        wide = any(i > 0xFFFF for i in self.items)
        size = 4 if wide else 2
        boxes = list(self.before)
        boxes.append(full_box(b'pitm', int(wide), 0, self.primary.to_bytes(size, 'big')))
        boxes.append(self.iloc(shift, new_data_at, wide))
        boxes.append(full_box(b'iinf', int(wide), 0, len(self.order).to_bytes(size, 'big') + iinf))
        if self.references:
            boxes.append(full_box(b'iref', int(wide), 0, b''.join(
                box(kind, source.to_bytes(size, 'big') + struct.pack('>H', len(targets))
                    + b''.join(t.to_bytes(size, 'big') for t in targets))
                for kind, source, targets in self.references)))
        boxes.append(box(b'iprp', box(b'ipco', b''.join(self.properties)) + self.ipma(wide)))
        if self.idat:
            boxes.append(box(b'idat', self.idat))
        return full_box(b'meta', 0, 0, b''.join(boxes))

    def infe(self, item):
        wide = item.id > 0xFFFF
        return full_box(b'infe', 3 if wide else 2, item.flags, item.id.to_bytes(4 if wide else 2, 'big')
                        + struct.pack('>H', item.protection) + item.kind + item.rest)

    def iloc(self, shift, new_data_at, wide):
        """Version 1 (construction methods) or 2 (wide item IDs), every
        offset and length four bytes long."""
        located = [self.items[i] for i in self.order if self.items[i].extents]
        entries = b''
        for item in located:
            entries += item.id.to_bytes(4 if wide else 2, 'big')
            entries += struct.pack('>HHH', item.method, item.reference, len(item.extents))
            for offset, length in item.extents:
                if item.added:
                    offset += new_data_at
                elif item.method == 0 and item.reference == 0:
                    offset += shift
                entries += struct.pack('>II', offset, length)
        count = len(located).to_bytes(4 if wide else 2, 'big')
        return full_box(b'iloc', 2 if wide else 1, 0, struct.pack('>BB', 0x44, 0) + count + entries)

    def ipma(self, wide):
        large = len(self.properties) > 127
        entries = b''
        count = 0
        for item_id in self.order:
            item = self.items[item_id]
            if not item.properties:
                continue
            count += 1
            entries += item_id.to_bytes(4 if wide else 2, 'big') + struct.pack('>B', len(item.properties))
            for essential, index in item.properties:
                if large:
                    entries += struct.pack('>H', essential << 15 | index)
                else:
                    entries += struct.pack('>B', essential << 7 | index)
        return full_box(b'ipma', int(wide), int(large), struct.pack('>I', count) + entries)


def pair(text, sep):
    a, b = text.split(sep)
    return int(a), int(b)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--grid', required=True, type=lambda t: pair(t, 'x'), help='COLUMNSxROWS of tiles')
    parser.add_argument('--size', required=True, type=lambda t: pair(t, 'x'),
                        help="WIDTHxHEIGHT of the grid's picture")
    parser.add_argument('--others', type=int, default=0, help='top-level pictures before the tiles')
    parser.add_argument('--thumbnail', action='store_true',
                        help='the picture after the tiles is the thumbnail')
    parser.add_argument('--irot', type=int, choices=range(4), help='anticlockwise quarter turns')
    colour = parser.add_mutually_exclusive_group()
    colour.add_argument('--icc', help='an ICC profile file')
    colour.add_argument('--nclx', help='PRIMARIES,TRANSFER,MATRIX,FULL-RANGE code points')
    parser.add_argument('--exif', help='EXIF data: a TIFF header and its directories')
    parser.add_argument('--grid-in', choices=('idat', 'mdat'), default='idat')
    parser.add_argument('input')
    parser.add_argument('output')
    args = parser.parse_args()

    with open(args.input, 'rb') as f:
        data = f.read()
    top = list(children(data))
    kinds = [kind for kind, _, _ in top]
    if kinds[:2] != [b'ftyp', b'meta'] or kinds.count(b'meta') != 1:
        sys.exit('not a HEIF file that starts with its ftyp and meta boxes')
    ftyp = top[0][1]
    meta = Meta(top[1][1])
    old_meta_end = top[2][2] if len(top) > 2 else len(data)
    for item in meta.items.values():
        if item.method == 0 and item.reference == 0 and any(o < old_meta_end for o, _ in item.extents):
            sys.exit('item data before the meta box is not moved')

    columns, rows = args.grid
    width, height = args.size
    pictures = [i for i in meta.order if meta.items[i].kind == b'hvc1']
    tiles = pictures[args.others:args.others + columns * rows]
    if len(tiles) != columns * rows:
        sys.exit(f'{len(pictures)} pictures, not enough for {args.others} others and {columns * rows} tiles')
    if width > 0xFFFF or height > 0xFFFF:
        sys.exit('a grid of 16-bit sizes is written')
    new_data = b''

    grid = meta.new_item(b'grid')
    description = struct.pack('>BBBBHH', 0, 0, rows - 1, columns - 1, width, height)
    if args.grid_in == 'idat':
        grid.method = 1
        grid.extents = [(len(meta.idat), len(description))]
        meta.idat += description
    else:
        grid.added = True
        grid.extents = [(len(new_data), len(description))]
        new_data += description
    for tile in tiles:
        meta.items[tile].flags |= 1
    meta.references.append((b'dimg', grid.id, tiles))

    ispe = full_box(b'ispe', 0, 0, struct.pack('>II', width, height))
    grid.properties.append((False, meta.add_property(ispe)))
    pixi = [i for _, i in meta.items[tiles[0]].properties if meta.properties[i - 1][4:8] == b'pixi']
    grid.properties += [(False, i) for i in pixi]
    if args.icc:
        with open(args.icc, 'rb') as f:
            grid.properties.append((False, meta.add_property(box(b'colr', b'prof' + f.read()))))
    elif args.nclx:
        primaries, transfer, matrix, full = (int(v) for v in args.nclx.split(','))
        grid.properties.append((False, meta.add_property(
            box(b'colr', b'nclx' + struct.pack('>HHHB', primaries, transfer, matrix, full << 7)))))
    if args.irot is not None:
        grid.properties.append((True, meta.add_property(box(b'irot', bytes([args.irot])))))

    if args.thumbnail:
        following = pictures[args.others + len(tiles):]
        if not following:
            sys.exit('no picture after the tiles for the thumbnail')
        meta.references.append((b'thmb', following[0], [grid.id]))
    if args.exif:
        with open(args.exif, 'rb') as f:
            exif = struct.pack('>I', 0) + f.read()  # the TIFF header right after the offset
        item = meta.new_item(b'Exif')
        item.added = True
        item.extents = [(len(new_data), len(exif))]
        new_data += exif
        meta.references.append((b'cdsc', item.id, [grid.id]))
    meta.primary = grid.id
    meta.merge_properties()

    size = len(meta.encoded(0, 0))
    # heif-enc names the brands again for every picture: once is enough.
    brands = [ftyp[i:i + 4] for i in range(8, len(ftyp), 4)]
    head = box(b'ftyp', ftyp[:8] + b''.join(b for i, b in enumerate(brands) if b not in brands[:i]))
    shift = len(head) + size - old_meta_end
    encoded = meta.encoded(shift, len(data) + shift + 8)
    assert len(encoded) == size
    out = head + encoded + data[old_meta_end:]
    if new_data:
        out += box(b'mdat', new_data)
    with open(args.output, 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main()
