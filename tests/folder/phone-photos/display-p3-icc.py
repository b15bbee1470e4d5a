#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a Display P3 ICC profile, as the phones embed in their photographs:
an ICC v4 display profile of P3's primaries, D65 white and sRGB's curve
(a parametric curve), its colorants adapted to the D50 of the profile
connection space by Bradford's method.

Usage: display-p3-icc.py OUT.icc
"""

import hashlib
import struct
import sys

PRIMARIES = ((0.680, 0.320), (0.265, 0.690), (0.150, 0.060))  # red, green, blue
D65 = (0.3127, 0.3290)
D50_XYZ = (0.9642, 1.0, 0.8249)  # the profile connection space's white
BRADFORD = ((0.8951, 0.2664, -0.1614), (-0.7502, 1.7135, 0.0367), (0.0389, -0.0685, 1.0296))
# sRGB's curve as a parametric curve of type 3: (a x + b) ^ g above d, c x below.
SRGB_CURVE = (2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045)


def xyz(xy):
    x, y = xy
    return (x / y, 1.0, (1 - x - y) / y)


def multiply(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def apply(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def inverse(m):
    (a, b, c), (d, e, f), (g, h, i) = m
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    return ((
        ((e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det),
        ((f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det),
        ((d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det),
    ))


def diagonal(v):
    return ((v[0], 0, 0), (0, v[1], 0), (0, 0, v[2]))


def rgb_to_xyz():
    """The matrix from linear RGB to XYZ under the profile's own white."""
    columns = tuple(zip(*(xyz(p) for p in PRIMARIES)))
    scale = apply(inverse(columns), xyz(D65))
    return multiply(columns, diagonal(scale))


def adaptation():
    """Bradford's chromatic adaptation from D65 to D50."""
    source = apply(BRADFORD, xyz(D65))
    target = apply(BRADFORD, D50_XYZ)
    gains = diagonal(tuple(t / s for t, s in zip(target, source)))
    return multiply(inverse(BRADFORD), multiply(gains, BRADFORD))


def fixed(value):
    return struct.pack('>i', round(value * 65536))


def xyz_tag(v):
    return b'XYZ ' + bytes(4) + b''.join(fixed(c) for c in v)


def text_tag(text):
    encoded = text.encode('utf-16-be')
    return b'mluc' + bytes(4) + struct.pack('>II2s2sII', 1, 12, b'en', b'US', len(encoded), 28) + encoded


def profile():
    chad = adaptation()
    colorants = multiply(chad, rgb_to_xyz())
    curve = b'para' + bytes(4) + struct.pack('>HH', 3, 0) + b''.join(fixed(v) for v in SRGB_CURVE)
    tags = [
        (b'desc', text_tag('Display P3')),
        (b'cprt', text_tag('No copyright, use freely')),
        (b'wtpt', xyz_tag(D50_XYZ)),
        (b'chad', b'sf32' + bytes(4) + b''.join(fixed(c) for row in chad for c in row)),
        (b'rXYZ', xyz_tag([row[0] for row in colorants])),
        (b'gXYZ', xyz_tag([row[1] for row in colorants])),
        (b'bXYZ', xyz_tag([row[2] for row in colorants])),
        (b'rTRC', curve),
        (b'gTRC', curve),
        (b'bTRC', curve),
    ]
    table = struct.pack('>I', len(tags))
    data = b''
    placed = {}  # the three curves share their data
    offset = 128 + 4 + 12 * len(tags)
    for signature, tag in tags:
        if tag not in placed:
            data += b'\0' * (-len(data) % 4)
            placed[tag] = offset + len(data)
            data += tag
        table += signature + struct.pack('>II', placed[tag], len(tag))
    body = table + data
    version = b'\x04\x30\0\0'  # 4.3
    header = struct.pack('>I4s4s4s4s4s', 128 + len(body), bytes(4), version, b'mntr', b'RGB ', b'XYZ ')
    header += struct.pack('>6H', 2023, 1, 1, 0, 0, 0) + b'acsp'
    header += bytes(4 + 4 + 4 + 4 + 8 + 4)  # platform, flags, maker, model, attributes, intent
    header += b''.join(fixed(c) for c in D50_XYZ) + bytes(4 + 16 + 28)  # creator, ID, reserved
    assert len(header) == 128
    whole = header + body
    # The profile's ID: the MD5 of the profile with its flags, intent and ID zero.
    zeroed = whole[:44] + bytes(4) + whole[48:64] + bytes(4) + whole[68:84] + bytes(16) + whole[100:]
    digest = hashlib.md5(zeroed).digest()
    return whole[:84] + digest + whole[100:]


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    with open(sys.argv[1], 'wb') as out:
        out.write(profile())
