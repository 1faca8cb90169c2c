#!/usr/bin/env python3
"""Draws the delivered template set into data/.

Writes the page pieces (header.tpl, headerA3.tpl, footer.tpl), the blank pages, the starter
templates with their catalogue szablony.ini, swiadparam.ini and nazwyprzedmiotow.ini, and the
pictures orzel.gif and pieczec.gif. Pages and INI files are Windows-1250 text with CR LF line ends;
every page is in the field format the program reads and writes, one element per line.

Also writes the designer's field lists pola_stale.xml and pola_z_danymi.xml, built from the
fields the pages use, and the design document with sample values of every data field,
projektowanie/projektowanie/projektowanie/projektowanie.xml.

Run from anywhere:  python3 scripts/draw_templates.py
"""

from __future__ import annotations

import math
from xml.sax.saxutils import escape
from dataclasses import dataclass
from pathlib import Path

DATA = Path(__file__).resolve().parent.parent / "data"
SZABLONY = DATA / "szablony"
PICTURES = DATA / "pictures"

CP = "cp1250"
FONT = "Times New Roman"


# --------------------------------------------------------------------------------------------
# Text files


def write_text(path: Path, lines: list[str]) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes("".join(line + "\r\n" for line in lines).encode(CP))


def header_lines(width_mm: int) -> list[str]:
    # The last line opens BODY; the designer puts the page background into it.
    return [
        '<?xml version="1.0" encoding="windows-1250"?>',
        '<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">',
        '<xsl:output method="html" encoding="UTF-8"/>',
        '<xsl:template match="/*">',
        "<HTML>",
        "<HEAD>",
        "<TITLE>Cenzurka</TITLE>",
        '<LINK rel="stylesheet" type="text/css" href="../../../szablony/szablon.css"/>',
        f'<STYLE type="text/css">@page {{ size: {width_mm}mm 297mm; margin: 0; }} '
        f"BODY {{ width: {width_mm}mm; height: 297mm; }}</STYLE>",
        '<SCRIPT type="text/javascript" src="../../../szablony/funkcjeWlasciwosci.js"></SCRIPT>',
        "</HEAD>",
        "<BODY>",
    ]


FOOTER = ["        </BODY>", "</HTML>", "</xsl:template>", "</xsl:stylesheet>"]
HEADER_A4 = header_lines(210)
HEADER_A3 = header_lines(420)


# --------------------------------------------------------------------------------------------
# Fields and pages


def num(value: float) -> str:
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def mm(value: float) -> str:
    return num(value) + "mm"


@dataclass
class Field:
    id: str
    source: str  # "xml" data field, "xsl" fixed field
    wartosc: str  # path, "text" or "picture"
    left: float
    top: float
    width: float
    height: float
    content: str = ""  # inner HTML of a fixed field
    wspolne: str = "nie"
    opis: str = ""
    gilosz: str = "nie"
    klasa: str = "szablon"
    font: str = FONT
    size: float = 12
    align: str = "left"
    indent: float = 0
    line_height: str = ""
    decoration: str = ""
    weight: str = ""
    style: str = ""
    border: str = ""

    def lines(self) -> list[str]:
        css = (
            f"position:absolute;left:{mm(self.left)};top:{mm(self.top)};"
            f"width:{mm(self.width)};height:{mm(self.height)};"
            f"font-family:{self.font};font-size:{num(self.size)}pt;"
            f"text-align:{self.align};text-indent:{mm(self.indent)};"
        )
        if self.line_height:
            css += f"line-height:{self.line_height};"
        css += (
            f"text-decoration:{self.decoration};font-weight:{self.weight};"
            f"font-style:{self.style};"
        )
        if self.border:
            css += f"border:{self.border};"
        css += f"clip:rect(0mm {mm(self.width)} {mm(self.height)} 0mm);"
        opening = (
            f'<DIV source="{self.source}" wartosc="{self.wartosc}" wspolne="{self.wspolne}" '
            f'opis="{self.opis}" drukTylkoNaGilosz="{self.gilosz}" '
            ' contenteditable="false" '
            f'id="{self.id}" class="{self.klasa}" '
            f"onClick=\"DoClick('{self.id}')\" onMouseDown=\"DoMouseDown('{self.id}')\" "
            f"onDblClick=\"DoDblClick('{self.id}')\" "
            f'style="{css}">'
        )
        if self.source == "xml":
            body = [f'<xsl:value-of select="{self.wartosc}"/>']
        elif self.wartosc == "picture":
            body = [self.content, "</IMG>"]
        else:
            body = [self.content]
        return [opening, *body, "</DIV>"]


def field_name(path: str) -> str:
    """Field-name part of an id: the element name without digits and underscores."""
    last = path.rsplit("/", 1)[-1]
    return "".join(ch for ch in last if ch.isalpha())


def dots(width: float, lines: int = 1) -> str:
    row = "." * int(width / 0.8 + 8)
    return "<BR/>".join([row] * lines)


class Page:
    """One template page; ids get the next free number for their name on the page."""

    def __init__(self, a3: bool = False) -> None:
        self.a3 = a3
        self.fields: list[Field] = []
        self.used: dict[str, int] = {}

    def next_id(self, name: str) -> str:
        self.used[name] = self.used.get(name, 0) + 1
        return f"{name}_{self.used[name]}"

    def add(self, field: Field) -> Field:
        if any(f.id == field.id for f in self.fields):
            raise ValueError(f"duplicate id {field.id}")
        self.fields.append(field)
        return field

    def text(self, left, top, width, height, content, opis="pole tekstowe", **style) -> Field:
        return self.add(Field(self.next_id("tekst"), "xsl", "text", left, top, width, height,
                              content=content, opis=opis, gilosz="tak", **style))

    def caption(self, left, top, width, content, align="center") -> Field:
        return self.text(left, top, width, 4, content, opis="podpis pola", size=8,
                         style="italic", align=align)

    def dotted(self, left, top, width, height=5, lines=1, line_height="") -> Field:
        return self.add(Field(self.next_id("kropki"), "xsl", "text", left, top, width, height,
                              content=dots(width, lines), opis="kropki", gilosz="tak",
                              size=10, line_height=line_height))

    def data(self, path, left, top, width, height, opis, wspolne="nie", name=None,
             under=True, **style) -> Field:
        field = self.add(Field(self.next_id(name or field_name(path)), "xml", path, left, top,
                               width, height, opis=opis, wspolne=wspolne, **style))
        if under:
            size = style.get("size", 12)
            self.dotted(left, top + size * 0.11, width)
        return field

    def data_special(self, ident, path, left, top, width, height, opis, wspolne="nie",
                     under=True, **style) -> Field:
        """A data field whose id is fixed because the program treats it specially."""
        field = self.add(Field(ident, "xml", path, left, top, width, height, opis=opis,
                               wspolne=wspolne, **style))
        name, _, number = ident.rpartition("_")
        self.used[name] = max(self.used.get(name, 0), int(number))
        if under:
            self.dotted(left, top + style.get("size", 12) * 0.11, width)
        return field

    def picture(self, name, file, left, top, width, height, opis) -> Field:
        img = (f'<IMG src="../../../pictures/{file}" '
               f'style="width:{mm(width)};height:{mm(height)};" border="0">')
        return self.add(Field(self.next_id(name), "xsl", "picture", left, top, width, height,
                              content=img, opis=opis, gilosz="tak"))

    def svg(self, name, left, top, width, height, paths, opis, stroke=0.3) -> Field:
        """A fixed field holding a line drawing (table frames, boxes) in millimetres."""
        drawing = (f'<svg width="{mm(width)}" height="{mm(height)}" '
                   f'viewBox="0 0 {num(width)} {num(height)}">'
                   f'<path d="{paths}" fill="none" stroke="black" '
                   f'stroke-width="{num(stroke)}"/></svg>')
        return self.add(Field(self.next_id(name), "xsl", "text", left, top, width, height,
                              content=drawing, opis=opis, gilosz="tak"))

    def lines(self) -> list[str]:
        out = list(HEADER_A3 if self.a3 else HEADER_A4)
        for field in self.fields:
            out.extend(field.lines())
        return out + FOOTER


# --------------------------------------------------------------------------------------------
# Building blocks shared by the certificates

NR = {1: "I", 2: "II", 3: "III", 4: "IV", 5: "V", 6: "VI", 7: "VII", 8: "VIII"}


def front_page(p: Page, x: float, title: str, subtitle: str, distinction: bool,
               graduation: bool) -> None:
    """Front of a certificate: emblem, school, title, student and the promotion sentence."""
    p.picture("orzel", "orzel.gif", x + 93, 18, 24, 26, "godło")
    p.text(x + 35, 46, 140, 7, "RZECZPOSPOLITA POLSKA", size=13, weight="bold", align="center")
    p.data("./jednostka/nazwa_placowki1", x + 20, 60, 170, 7, "Nazwa szkoły (wiersz 1)",
           "jednostka", size=13, weight="bold", align="center")
    p.data("./jednostka/nazwa_placowki2", x + 20, 68, 170, 7, "Nazwa szkoły (wiersz 2)",
           "jednostka", size=13, align="center")
    p.text(x + 20, 77, 20, 6, "nr", align="right")
    p.data("./jednostka/numer_szkoly", x + 41, 77, 20, 6, "Numer szkoły", "jednostka",
           align="center")
    p.text(x + 62, 77, 10, 6, "im.", align="right")
    p.data("./jednostka/imie_szkoly", x + 73, 77, 117, 6, "Imię szkoły", "jednostka",
           align="center")
    p.text(x + 55, 85, 10, 6, "w", align="right")
    p.data_special("miejscowoscszkoly_1", "./jednostka/miejscowosc", x + 65, 85, 90, 6,
                   "Miejscowość szkoły (po \u201ew\u201d)", "jednostka", align="center")
    p.caption(x + 20, 92, 170, "(nazwa szkoły, jej numer, imię i&#160;miejscowość)")
    p.text(x + 10, 108, 190, 11, title, size=22, weight="bold", align="center")
    p.text(x + 10, 120, 190, 8, subtitle, size=15, weight="bold", align="center")
    if distinction:
        p.text(x + 20, 129, 170, 7, "Z WYRÓŻNIENIEM", size=13, weight="bold", align="center",
               decoration="underline")
    p.data("./uczen/imie_nazwisko", x + 25, 142, 160, 8, "Imię i nazwisko ucznia", size=16,
           weight="bold", align="center")
    # Plain spaces: printing hides captions by these exact texts ("Nie drukuj podpisów").
    p.caption(x + 25, 150.5, 160, "imię (imiona) i nazwisko")
    # urodzon|y 5 marca 2014 r. w|Szczecinie: endings and places touch the word before them
    p.text(x + 20, 166, 15, 6, "urodzon", align="right")
    p.data("./uczen/aluby", x + 35, 166, 4, 6, "Końcówka: y/a", under=False)
    p.data("./uczen/dzien_miesiac_urodzenia", x + 40, 166, 42, 6, "Dzień i miesiąc urodzenia",
           align="center")
    p.data("./uczen/rok_urodzenia", x + 83, 166, 16, 6, "Rok urodzenia", align="center")
    p.text(x + 99, 166, 6, 6, "r.")
    p.text(x + 105, 166, 6, 6, "w", align="right")
    p.data_special("miejscowoscurodzenia_1", "./uczen/miejscowosc_urodzenia", x + 111, 166,
                   79, 6, "Miejsce urodzenia (po \u201ew\u201d)", align="center")
    p.text(x + 20, 177, 28, 6, "numer PESEL")
    p.data_special("pesel_1", "./uczen/pesel", x + 49, 177, 50, 6, "Numer PESEL")
    if graduation:
        p.text(x + 20, 194, 17.5, 6, "ukończył", align="right")
        p.data("./uczen/alubkreska", x + 37.5, 194, 4, 6, "Końcówka: -/a", under=False)
        p.text(x + 43, 194, 33, 6, "w roku szkolnym")
        p.data("./jednostka/rok_szkolny1", x + 76, 194, 14, 6, "Rok szkolny (początek)",
               "jednostka", align="center")
        p.text(x + 90, 194, 4, 6, "/", align="center")
        p.data("./jednostka/rok_szkolny2", x + 94, 194, 14, 6, "Rok szkolny (koniec)",
               "jednostka", align="center")
        p.text(x + 20, 205, 170, 6, "ośmioletnią szkołę podstawową")
        p.text(x + 20, 216, 17, 6, "i&#160;uzyskał", align="right")
        p.data("./uczen/alubkreska", x + 37, 216, 4, 6, "Końcówka: -/a", under=False)
        p.text(x + 42, 216, 90, 6, "następujące wyniki klasyfikacji końcowej.")
        return
    p.text(x + 20, 194, 33, 6, "w roku szkolnym")
    p.data("./jednostka/rok_szkolny1", x + 53, 194, 14, 6, "Rok szkolny (początek)",
           "jednostka", align="center")
    p.text(x + 67, 194, 4, 6, "/", align="center")
    p.data("./jednostka/rok_szkolny2", x + 71, 194, 14, 6, "Rok szkolny (koniec)",
           "jednostka", align="center")
    p.text(x + 86, 194, 22, 6, "uczęszczał", align="right")
    p.data("./uczen/alubkreska", x + 108, 194, 4, 6, "Końcówka: -/a", under=False)
    p.text(x + 113, 194, 18, 6, "do klasy")
    p.data("./klasa/uczeszczal_do_klasy", x + 131, 194, 50, 6, "Klasa, do której uczęszczał",
           "klasa", align="center")
    p.text(x + 20, 205, 72, 6, "i&#160;uchwałą rady pedagogicznej z&#160;dnia")
    p.data("./jednostka/dzien_miesiac_rady", x + 92, 205, 44, 6,
           "Dzień i miesiąc uchwały rady", "jednostka", align="center")
    p.data("./jednostka/rok_rady", x + 136, 205, 16, 6, "Rok uchwały rady", "jednostka",
           align="center")
    p.text(x + 152, 205, 8, 6, "r.")
    p.data("./uczen/kreskalubnie", x + 20, 216, 10, 6, "Promocja: - lub nie", align="center")
    p.text(x + 30, 216, 18, 6, "otrzymał", align="right")
    p.data("./uczen/alubkreska", x + 48, 216, 4, 6, "Końcówka: -/a", under=False)
    p.text(x + 53, 216, 16, 6, "promocj", align="right")
    p.data("./uczen/ilube", x + 69, 216, 4, 6, "Końcówka: ę/i", under=False)
    p.text(x + 74, 216, 18, 6, "do klasy")
    p.data("./klasa/promowany_do_klasy", x + 92, 216, 50, 6, "Klasa, do której promowany",
           "klasa", align="center")


def grade_rows(p: Page, x: float, top: float, rows: int, extra: int) -> float:
    """Subject rows, additional classes, religion and behaviour; returns the next free top."""
    p.text(x + 20, top, 170, 7, "OCENY KLASYFIKACYJNE", size=13, weight="bold",
           align="center")
    p.caption(x + 20, top + 8, 105, "zajęcia edukacyjne", align="left")
    p.caption(x + 130, top + 8, 60, "ocena")
    t = top + 14
    for n in range(1, rows + 1):
        p.dotted(x + 20, t + 1.4, 170)
        p.data(f"./uczen/oceny/przedmiot{n}", x + 20, t, 105, 6, f"Przedmiot {n}",
               under=False)
        p.data(f"./uczen/oceny/ocena{n}", x + 130, t, 60, 6, f"Ocena {n}", under=False,
               align="center")
        t += 8
    if extra:
        p.caption(x + 20, t + 1, 105, "zajęcia dodatkowe", align="left")
        t += 6
        for n in range(1, extra + 1):
            p.dotted(x + 20, t + 1.4, 170)
            p.data(f"./uczen/oceny/zajecia_dodatkowe{n}", x + 20, t, 105, 6,
                   f"Zajęcia dodatkowe {n}", under=False)
            p.data(f"./uczen/oceny/zajecia_dodatkowe_ocena{n}", x + 130, t, 60, 6,
                   f"Ocena z zajęć dodatkowych {n}", under=False, align="center")
            t += 8
    t += 2
    p.text(x + 20, t, 105, 6, "Religia / etyka")
    p.data("./uczen/oceny/ocena_religia", x + 130, t, 60, 6, "Ocena z religii lub etyki",
           align="center")
    t += 9
    p.text(x + 20, t, 105, 6, "Zachowanie", weight="bold")
    p.data("./uczen/oceny/ocena_zachowanie", x + 130, t, 60, 6, "Ocena zachowania",
           align="center", weight="bold")
    return t + 10


def achievements(p: Page, x: float, top: float, lines: int = 2) -> float:
    height = lines * 16 * 0.3528 + 0.7
    p.text(x + 20, top, 170, 5, "Szczególne osiągnięcia:", size=10, style="italic")
    p.dotted(x + 20, top + 6.3, 170, height, lines, "16pt")
    p.data_special("szczegolneosiagniecia_1", "./uczen/oceny/szczegolne_osiagniecia",
                   x + 20, top + 5, 170, height, "Szczególne osiągnięcia", under=False,
                   line_height="16pt", align="justify")
    top += height + 7
    p.text(x + 20, top, 170, 5, "Realizowany indywidualny program lub tok nauki:", size=10,
           style="italic")
    p.data_special("indywidualnyprogram_1", "./uczen/oceny/indywidualny_program", x + 20,
                   top + 5, 170, 6, "Indywidualny program lub tok nauki")
    return top + 14


def issue_and_signatures(p: Page, x: float, top: float) -> None:
    """Place and date of issue, the stamp place and the two signature lines."""
    p.data("./jednostka/miejscowosc_wystawienia", x + 20, top, 60, 6, "Miejscowość wystawienia",
           "jednostka", align="center")
    p.text(x + 81, top, 10, 6, "dnia")
    p.data("./jednostka/dzien_miesiac_wystawienia", x + 92, top, 40, 6,
           "Dzień i miesiąc wystawienia", "jednostka", align="center")
    p.data("./jednostka/rok_wystawienia", x + 132, top, 16, 6, "Rok wystawienia", "jednostka",
           align="center")
    p.text(x + 148, top, 8, 6, "r.")
    p.caption(x + 20, top + 6.5, 60, "(miejscowość)")
    p.caption(x + 92, top + 6.5, 56, "(data wystawienia)")
    p.picture("pieczec", "pieczec.gif", x + 90, top + 16, 30, 30, "miejsce pieczęci")
    p.dotted(x + 20, top + 36, 60)
    p.caption(x + 20, top + 42, 60, "(podpis wychowawcy klasy)")
    p.dotted(x + 130, top + 36, 60)
    p.caption(x + 130, top + 42, 60, "(pieczęć i podpis dyrektora)")


def distinction_band(p: Page) -> None:
    """The red and white band across the lower left corner of a certificate with distinction."""
    band = ('<svg width="70mm" height="70mm" viewBox="0 0 70 70">'
            '<path d="M0 14L56 70H47L0 23Z" fill="#ffffff" stroke="#d4213d" '
            'stroke-width="0.2"/>'
            '<path d="M0 23L47 70H38L0 32Z" fill="#d4213d"/></svg>')
    p.add(Field(p.next_id("pasek"), "xsl", "text", 0, 227, 70, 70, content=band,
                opis="pasek wyróżnienia", gilosz="tak"))


# --------------------------------------------------------------------------------------------
# Templates


def sp_promotion(distinction: bool) -> list[Page]:
    front = Page()
    if distinction:
        distinction_band(front)
    front_page(front, 0, "ŚWIADECTWO SZKOLNE", "PROMOCYJNE", distinction, graduation=False)
    grades = Page()
    top = grade_rows(grades, 0, 14, 14, 2)
    top = achievements(grades, 0, top + 2)
    issue_and_signatures(grades, 0, max(top + 2, 232))
    return [front, grades]


DESCRIPTIVE = [
    ("zachowanie_opisowe", "Zachowanie"),
    ("zajecia_obowiazkowe_opisowe", "Obowiązkowe zajęcia edukacyjne"),
    ("jezyk_polski_opisowe", "Edukacja polonistyczna"),
    ("muzyka_z_rytmika_opisowe", "Muzyka z rytmiką"),
    ("muzyka_opisowe", "Edukacja muzyczna"),
    ("plastyka_opisowe", "Edukacja plastyczna"),
    ("technika_opisowe", "Edukacja techniczna"),
    ("wychowanie_fizyczne_opisowe", "Wychowanie fizyczne"),
    ("przysposobienie_do_pracy_opisowe", "Przysposobienie do pracy"),
    ("funkcjonowanie_w_srodowisku_opisowe", "Funkcjonowanie w środowisku"),
    ("funkcjonowanie_osobiste_opisowe", "Funkcjonowanie osobiste i społeczne"),
    ("zajecia_dodatkowe_opisowe", "Zajęcia dodatkowe"),
]


def descriptive_block(p: Page, top: float, element: str, label: str, lines: int) -> float:
    height = lines * 14 * 0.3528 + 0.5
    p.text(20, top, 170, 5.5, label + ":", size=11, weight="bold")
    p.dotted(20, top + 6.5, 170, height, lines, "14pt")
    p.add(Field(p.next_id(field_name(element)), "xml", f"./uczen/oceny/{element}", 20,
                top + 5.5, 170, height, opis=f"Ocena opisowa: {label}", size=12,
                align="justify", line_height="14pt"))
    return top + 5.5 + height + 3


def sp_descriptive() -> list[Page]:
    front = Page()
    front_page(front, 0, "ŚWIADECTWO SZKOLNE", "PROMOCYJNE", False, graduation=False)
    first = Page()
    first.text(20, 12, 170, 7, "OCENA OPISOWA", size=13, weight="bold", align="center")
    top = 22.0
    for element, label in DESCRIPTIVE[:6]:
        top = descriptive_block(first, top, element, label, 7)
    second = Page()
    top = 12.0
    for element, label in DESCRIPTIVE[6:]:
        top = descriptive_block(second, top, element, label, 5)
    second.text(20, top + 1, 105, 6, "Religia / etyka")
    second.data("./uczen/oceny/ocena_religia", 130, top + 1, 60, 6, "Ocena z religii lub etyki",
                align="center")
    issue_and_signatures(second, 0, max(top + 12, 232))
    return [front, first, second]


def sp_graduation_a3() -> list[Page]:
    # Sheet side 1: [back cover | front]; side 2: [grades | achievements and signatures].
    outside = Page(a3=True)
    front_page(outside, 210, "ŚWIADECTWO UKOŃCZENIA", "SZKOŁY PODSTAWOWEJ", False,
               graduation=True)
    outside.text(20, 30, 170, 7, "OBJAŚNIENIA", size=12, weight="bold", align="center")
    outside.text(20, 42, 170, 30,
                 "Oceny klasyfikacyjne z&#160;zajęć edukacyjnych: celujący, bardzo dobry, "
                 "dobry, dostateczny, dopuszczający, niedostateczny.<BR/>"
                 "Oceny zachowania: wzorowe, bardzo dobre, dobre, poprawne, nieodpowiednie, "
                 "naganne.<BR/>"
                 "W&#160;miejscach niewypełnionych stawia się kreskę.",
                 size=10, align="justify", line_height="15pt")
    outside.text(20, 262, 45, 6, "Nr w księdze uczniów:", size=10)
    outside.data("./uczen/numer_ucznia", 66, 262, 30, 6, "Numer w księdze uczniów", size=10,
                 align="center")
    inside = Page(a3=True)
    grade_rows(inside, 0, 16, 16, 3)
    top = achievements(inside, 210, 24, 8)
    issue_and_signatures(inside, 210, max(top + 10, 232))
    return [outside, inside]


def sheet_personal() -> Page:
    p = Page()
    p.text(20, 12, 170, 9, "ARKUSZ OCEN UCZNIA", size=18, weight="bold", align="center")
    p.text(20, 25, 42, 6, "Nr w księdze uczniów:")
    p.data("./uczen/arkusz_ocen/numer_w_ksiedze_uczniow", 62, 25, 30, 6,
           "Numer w księdze uczniów", align="center")
    p.data("./uczen/arkusz_ocen/nazwa_szkoly", 20, 33, 170, 7, "Nazwa szkoły na arkuszu",
           "jednostka", size=13, weight="bold", align="center")
    p.caption(20, 40.5, 170, "(nazwa i&#160;adres szkoły)")
    p.text(20, 50, 130, 6, "DANE OSOBOWE UCZNIA", weight="bold")
    p.svg("ramka_zdjecia", 160, 48, 30, 40, "M0.15 0.15H29.85V39.85H0.15Z", "ramka zdjęcia")
    p.text(161, 66, 28, 8, "miejsce<BR/>na&#160;fotografię", size=8, align="center")
    p.data("./uczen/imie_nazwisko", 20, 59, 135, 7, "Imię i nazwisko ucznia", size=14,
           weight="bold")
    p.caption(20, 66.5, 135, "imię (imiona) i nazwisko", align="left")
    p.text(20, 75, 30, 6, "Numer PESEL")
    pitch = 0.6 * 12 * 0.3528 * 2  # one Courier digit and its space
    boxes = "".join(f"M{num(i * pitch)} 0V7" for i in range(1, 11))
    p.svg("kratki", 52, 74.5, 11 * pitch, 7, f"M0.15 0.15H{num(11 * pitch - 0.15)}V6.85H0.15Z{boxes}",
          "kratki numeru PESEL", stroke=0.25)
    p.data_special("pesel_1", "./uczen/pesel", 52, 75.2, 11 * pitch, 6, "Numer PESEL",
                   under=False, font="Courier New", indent=pitch / 4)
    p.text(20, 85, 30, 6, "Data urodzenia")
    p.data("./uczen/dzien_miesiac_urodzenia", 52, 85, 40, 6, "Dzień i miesiąc urodzenia",
           align="center")
    p.data("./uczen/rok_urodzenia", 92, 85, 16, 6, "Rok urodzenia", align="center")
    p.text(108, 85, 8, 6, "r.")
    p.text(20, 94, 32, 6, "Miejsce urodzenia")
    p.data("./uczen/miejscowosc_urodzenia_m", 52, 94, 60, 6, "Miejsce urodzenia (mianownik)",
           align="center")
    p.text(113, 94, 26, 6, "województwo", align="right")
    p.data("./uczen/wojewodztwo_urodzenia", 140, 94, 50, 6, "Województwo urodzenia",
           align="center")
    p.text(20, 104, 170, 5, "Adres zamieszkania ucznia:", size=10, style="italic")
    p.data("./uczen/arkusz_ocen/adres_zamieszkania_ucznia", 20, 109, 170, 6,
           "Adres zamieszkania ucznia")
    p.text(20, 119, 170, 5,
           "Imiona i&#160;nazwiska rodziców (opiekunów prawnych) oraz ich adresy:", size=10,
           style="italic")
    p.dotted(20, 125.3, 170, 12, 2, "16pt")
    p.data("./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow", 20, 124, 170, 12,
           "Rodzice (opiekunowie) i ich adresy", under=False, line_height="16pt")
    p.text(20, 143, 13, 6, "Przyjęt", align="right")
    p.data("./uczen/aluby", 33, 143, 4, 6, "Końcówka: y/a", under=False)
    p.text(38, 143, 18, 6, "do klasy")
    p.data("./uczen/arkusz_ocen/przyjety_do_klasy", 56, 143, 40, 6, "Przyjęty do klasy",
           align="center")
    p.text(97, 143, 33, 6, "w roku szkolnym")
    p.data("./uczen/arkusz_ocen/rok_szkolny_przyjecia1", 130, 143, 14, 6,
           "Rok szkolny przyjęcia (początek)", align="center")
    p.text(144, 143, 4, 6, "/", align="center")
    p.data("./uczen/arkusz_ocen/rok_szkolny_przyjecia2", 148, 143, 14, 6,
           "Rok szkolny przyjęcia (koniec)", align="center")
    p.text(20, 156, 170, 5, "Adnotacje o przejściu do innej szkoły i inne uwagi:", size=10,
           style="italic")
    p.dotted(20, 162, 170, 40, 7, "16pt")
    return p


SHEET_ROWS = 16


def sheet_column(p: Page, x: float, column: int) -> None:
    """One school year of the record sheet: a grade table and the year's notes."""
    base = f"./uczen/arkusz_ocen/semestr{column}/"
    p.text(x, 12, 90, 7, f"KLASA {NR[column]}", size=13, weight="bold", align="center")
    p.text(x, 21, 32, 6, "Nr w dzienniku:", size=11)
    p.data(base + "numer_w_dzienniku", x + 32, 21, 20, 6, "Numer w dzienniku", size=11,
           align="center")
    header, row = 8.0, 7.0
    height = header + row * (SHEET_ROWS + 2)
    lines = [f"M0.2 0.2H89.8V{num(height - 0.2)}H0.2Z", f"M62 0.2V{num(height - 0.2)}"]
    lines += [f"M0.2 {num(header + i * row)}H89.8" for i in range(SHEET_ROWS + 2)]
    p.svg("tabela_arkusz", x, 29, 90, height, "".join(lines), "tabela ocen arkusza")
    p.text(x + 1, 30.5, 60, 5, "Zajęcia edukacyjne", size=10, weight="bold", align="center")
    p.text(x + 63, 30.5, 26, 5, "Ocena", size=10, weight="bold", align="center")
    top = 29 + header
    for m in range(1, SHEET_ROWS + 1):
        p.data(base + f"przedmiot{m}", x + 1, top + 0.7, 60, 5.8, f"Przedmiot {m}",
               under=False, size=11)
        p.data(base + f"ocena{m}", x + 63, top + 0.7, 26, 5.8, f"Ocena {m}", under=False,
               size=11, align="center")
        top += row
    p.text(x + 1, top + 0.7, 60, 5.8, "Religia / etyka", size=11)
    p.data(base + "ocena_religia", x + 63, top + 0.7, 26, 5.8, "Ocena z religii lub etyki",
           under=False, size=11, align="center")
    top += row
    p.text(x + 1, top + 0.7, 60, 5.8, "Zachowanie", size=11, weight="bold")
    p.data(base + "ocena_zachowanie", x + 63, top + 0.7, 26, 5.8, "Ocena zachowania",
           under=False, size=11, align="center", weight="bold")
    top += row + 4
    p.text(x, top, 90, 5, "Szczególne osiągnięcia:", size=10, style="italic")
    p.data(base + "szczegolne_osiagniecia", x, top + 5, 90, 18, "Szczególne osiągnięcia",
           under=False, size=10, line_height="13pt")
    top += 26
    p.text(x, top, 90, 5, "Data uchwały rady pedagogicznej:", size=10, style="italic")
    p.data(base + "uchwala_rady_pedagogicznej", x, top + 5, 60, 6,
           "Data uchwały rady pedagogicznej", "klasa", align="center")
    p.dotted(x + 30, top + 30, 60)
    p.caption(x + 30, top + 36, 60, "(podpis wychowawcy klasy)")


def sheet_leaving() -> Page:
    """Last page: the eighth-grade exam, leaving the school and the notes."""
    base = "./uczen/arkusz_ocen/"
    p = Page()
    p.text(20, 12, 170, 8, "UKOŃCZENIE SZKOŁY", size=15, weight="bold", align="center")
    p.text(20, 25, 170, 6, "Wyniki egzaminu ósmoklasisty", weight="bold")
    header, row = 8.0, 8.0
    height = header + row * 3
    lines = [f"M0.2 0.2H169.8V{num(height - 0.2)}H0.2Z", f"M120 0.2V{num(height - 0.2)}"]
    lines += [f"M0.2 {num(header + i * row)}H169.8" for i in range(3)]
    p.svg("tabela_egzamin", 20, 33, 170, height, "".join(lines), "tabela wyników egzaminu")
    p.text(21, 34.5, 118, 5, "Przedmiot", size=10, weight="bold", align="center")
    p.text(141, 34.5, 48, 5, "Wynik (%)", size=10, weight="bold", align="center")
    top = 33 + header
    p.text(22, top + 1, 96, 6, "Język polski")
    p.data(base + "egzamin_jezyk_polski", 141, top + 1, 48, 6, "Wynik egzaminu: język polski",
           under=False, align="center")
    top += row
    p.text(22, top + 1, 96, 6, "Matematyka")
    p.data(base + "egzamin_matematyka", 141, top + 1, 48, 6, "Wynik egzaminu: matematyka",
           under=False, align="center")
    top += row
    p.text(22, top + 1, 30, 6, "Język obcy:")
    p.data(base + "egzamin_jezyk_obcy_nazwa", 52, top + 1, 66, 6,
           "Język obcy nowożytny zdawany na egzaminie", under=False)
    p.data(base + "egzamin_jezyk_obcy", 141, top + 1, 48, 6, "Wynik egzaminu: język obcy",
           under=False, align="center")
    top = 33 + height + 12
    p.text(20, top, 60, 6, "Data ukończenia szkoły:")
    p.data(base + "data_ukonczenia_szkoly", 80, top, 50, 6, "Data ukończenia szkoły",
           align="center")
    top += 10
    p.text(20, top, 60, 6, "Numer świadectwa:")
    p.data(base + "numer_swiadectwa_ukonczenia", 80, top, 50, 6,
           "Numer świadectwa ukończenia szkoły", align="center")
    top += 14
    p.text(20, top, 170, 5, "Adnotacje o wydaniu świadectwa, duplikatu i inne uwagi:", size=10,
           style="italic")
    p.dotted(20, top + 6, 170, 60, 10, "16pt")
    p.dotted(130, 250, 60)
    p.caption(130, 256, 60, "(pieczęć i podpis dyrektora)")
    return p


def sp_sheet() -> list[Page]:
    # Eight classes of the primary school, two school years a page; six pages keep the A3 fold
    # even (last page | page 1, then pairs).
    pages = [sheet_personal()]
    for first in (1, 3, 5, 7):
        p = Page()
        sheet_column(p, 12, first)
        sheet_column(p, 108, first + 1)
        pages.append(p)
    pages.append(sheet_leaving())
    return pages


@dataclass
class Template:
    name: str
    pages: list[Page]
    kind: str
    sheet: bool
    descriptive: bool
    a3: bool
    opis: str


def page_file(name: str, number: int) -> str:
    return name.replace("/", "_").replace("\\", "_") + f"_{number}.xsl"


SP = "Szkoła podstawowa"
SHEET = "SP/4 arkusz ocen"

TEMPLATES = [
    Template("SP/1 świadectwo promocyjne", sp_promotion(False), SP, False, False, False,
             "Świadectwo promocyjne szkoły podstawowej, dwie strony A4."),
    Template("SP/1-w świadectwo promocyjne", sp_promotion(True), SP, False, False, False,
             "Świadectwo promocyjne z wyróżnieniem, dwie strony A4."),
    Template("SP/2 świadectwo opisowe", sp_descriptive(), SP, False, True, False,
             "Świadectwo z ocenami opisowymi (klasy I-III), trzy strony A4."),
    Template("SP/3 świadectwo ukończenia A3", sp_graduation_a3(), SP, False, False, True,
             "Świadectwo ukończenia szkoły podstawowej na arkuszu A3 składanym na pół."),
    Template(SHEET, sp_sheet(), SP, True, False, False,
             "Arkusz ocen szkoły podstawowej: dane ucznia, osiem lat nauki i ukończenie szkoły, "
             "sześć stron A4."),
]


# --------------------------------------------------------------------------------------------
# Catalogue and parameters


def catalogue_lines() -> list[str]:
    lines: list[str] = []
    for t in TEMPLATES:
        lines.append(f"[{t.name}]")
        lines.append(f"LiczbaStron={len(t.pages)}")
        lines += [f"Strona{n}={page_file(t.name, n)}" for n in range(1, len(t.pages) + 1)]
        lines += [
            f"RodzajSzkoly={t.kind}",
            "CzyWspolny=0",
            f"CzyArkuszOcen={int(t.sheet)}",
            f"CzyOpisowe={int(t.descriptive)}",
            f"Format={'A3' if t.a3 else 'A4'}",
            f"Opis={t.opis}",
            "CzyZmieniany=0",
            "",
        ]
    return lines


def parameter_lines() -> list[str]:
    lines: list[str] = []
    for t in TEMPLATES:
        lines.append(f"[{t.name}]")
        if t.sheet:
            # The foreign language is the second subject row of every year.
            lines += ["liczbaJezykow=1", "pozycjaJezyka=2", "brakPrzedmiotow="]
        else:
            lines += [
                f"arkusz={SHEET}",
                "arkusz_dod=",
                "arkusz_dod2=",
                "pozycjeOcenaPomin=",
                "liczbaJezykowSwiad=1",
                "pozJezykaSwiad=2",
                "stalePrzedmiotySwiad=",
                "liczbaStalychSwiad=0",
            ]
        lines.append("")
    return lines


FIXED_SUBJECTS = {
    "SP": [
        "Język polski", "Język obcy nowożytny", "Muzyka", "Plastyka", "Historia",
        "Wiedza o społeczeństwie", "Przyroda", "Geografia", "Biologia", "Chemia", "Fizyka",
        "Matematyka", "Informatyka", "Technika", "Wychowanie fizyczne",
        "Edukacja dla bezpieczeństwa",
    ],
    "SP1-3": ["Edukacja wczesnoszkolna", "Język obcy nowożytny", "Wychowanie fizyczne"],
}


def subject_lines() -> list[str]:
    lines: list[str] = []
    for section, names in FIXED_SUBJECTS.items():
        lines += [f"[{section}]", f"wielkosc={len(names)}"]
        lines += [f"przed{k}={name}" for k, name in enumerate(names, 1)]
        lines.append("")
    return lines


# --------------------------------------------------------------------------------------------
# Pictures: a small GIF encoder and a polygon painter


def lzw(indices: list[int], min_size: int) -> bytes:
    clear, end = 1 << min_size, (1 << min_size) + 1
    out = bytearray()
    bits = nbits = 0

    def emit(code: int, size: int) -> None:
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    size, next_code = min_size + 1, end + 1
    emit(clear, size)
    run: tuple[int, ...] = ()
    for index in indices:
        longer = run + (index,)
        if longer in table:
            run = longer
            continue
        emit(table[run], size)
        if next_code == 4096:
            emit(clear, size)
            table = {(i,): i for i in range(clear)}
            size, next_code = min_size + 1, end + 1
        else:
            table[longer] = next_code
            if next_code == 1 << size:
                size += 1
            next_code += 1
        run = (index,)
    emit(table[run], size)
    emit(end, size)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path: Path, width: int, height: int, palette: list[tuple[int, int, int]],
              pixels: list[int]) -> None:
    depth = max(1, (len(palette) - 1).bit_length())
    colours = palette + [(0, 0, 0)] * ((1 << depth) - len(palette))
    data = bytearray(b"GIF89a")
    data += width.to_bytes(2, "little") + height.to_bytes(2, "little")
    data += bytes([0x80 | (depth - 1) << 4 | (depth - 1), 0, 0])
    for rgb in colours:
        data += bytes(rgb)
    data += b"\x21\xf9\x04\x01\x00\x00\x00\x00"  # colour 0 is transparent
    data += b"\x2c\x00\x00\x00\x00" + width.to_bytes(2, "little") + height.to_bytes(2, "little")
    data += b"\x00"
    min_size = max(2, depth)
    data.append(min_size)
    packed = lzw(pixels, min_size)
    for i in range(0, len(packed), 255):
        chunk = packed[i:i + 255]
        data.append(len(chunk))
        data += chunk
    data += b"\x00\x3b"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(bytes(data))


class Canvas:
    """Boolean canvas painted with polygons at 4x4 supersampling."""

    SS = 4

    def __init__(self, width: int, height: int) -> None:
        self.width, self.height = width, height
        self.rows = [bytearray(width * self.SS) for _ in range(height * self.SS)]

    def polygon(self, points: list[tuple[float, float]], value: int = 1) -> None:
        ss = self.SS
        pts = [(x * ss, y * ss) for x, y in points]
        ys = [y for _, y in pts]
        for row in range(max(0, int(min(ys))), min(len(self.rows), int(max(ys)) + 1)):
            y = row + 0.5
            xs = []
            for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
                if (y1 <= y < y2) or (y2 <= y < y1):
                    xs.append(x1 + (y - y1) * (x2 - x1) / (y2 - y1))
            xs.sort()
            line = self.rows[row]
            for a, b in zip(xs[::2], xs[1::2]):
                start, stop = max(0, round(a)), min(len(line), round(b))
                if stop > start:
                    line[start:stop] = bytes([value]) * (stop - start)

    def ellipse(self, cx, cy, rx, ry, value=1, steps=96) -> None:
        self.polygon([(cx + rx * math.cos(2 * math.pi * i / steps),
                       cy + ry * math.sin(2 * math.pi * i / steps)) for i in range(steps)], value)

    def levels(self, shades: int) -> list[int]:
        """Coverage of every pixel as 0 (empty) .. shades-1 (full)."""
        ss, out = self.SS, []
        for y in range(self.height):
            block = self.rows[y * ss:(y + 1) * ss]
            for x in range(self.width):
                covered = sum(sum(r[x * ss:(x + 1) * ss]) for r in block)
                out.append(round(covered * (shades - 1) / (ss * ss)))
        return out


def eagle(canvas: Canvas, ox: float, oy: float, scale: float) -> None:
    """A crowned eagle with spread wings, head turned to the viewer's left (units: 0..100)."""

    def tr(points):
        return [(ox + x * scale, oy + y * scale) for x, y in points]

    def mirror(points):
        return [(100 - x, y) for x, y in points]

    wing = [(45, 34), (41, 30), (33, 9), (32, 19), (24, 8), (23, 20), (14, 12), (15, 25),
            (5, 21), (9, 33), (1, 35), (8, 44), (2, 50), (11, 54), (6, 61), (17, 62),
            (14, 69), (26, 66), (34, 64), (42, 60)]
    leg = [(45, 70), (41, 76), (35, 80), (28, 80), (32, 83), (28, 87), (34, 86), (34, 91),
           (38, 85), (41, 88), (42, 81), (47, 76)]
    for shape in (wing, leg):
        canvas.polygon(tr(shape))
        canvas.polygon(tr(mirror(shape)))
    canvas.ellipse(*tr([(50, 54)])[0], 10 * scale, 21 * scale)
    canvas.polygon(tr([(44, 70), (36, 95), (42, 92), (46, 99), (50, 93), (54, 99), (58, 92),
                       (64, 95), (56, 70)]))
    canvas.ellipse(*tr([(45, 21)])[0], 13 * scale, 12 * scale, value=0)  # free the head
    canvas.polygon(tr([(42, 36), (43, 26), (48, 22), (56, 26), (58, 36)]))  # neck
    canvas.ellipse(*tr([(47, 23)])[0], 7.5 * scale, 7 * scale)
    canvas.polygon(tr([(41, 19), (33, 21), (31, 27), (34, 25), (36, 28), (41, 27)]))  # beak
    canvas.polygon(tr([(39, 17), (38, 8), (42, 12), (46, 5), (50, 12), (54, 8), (55, 17)]))
    canvas.ellipse(*tr([(44, 21)])[0], 1.4 * scale, 1.4 * scale, value=0)  # eye
    for y in (44, 52, 60):  # feather marks on the breast
        canvas.polygon(tr([(44, y), (50, y + 3), (56, y), (56, y + 1.2), (50, y + 4.2),
                           (44, y + 1.2)]), value=0)


def draw_pictures() -> None:
    grey = [(255, 255, 255), (176, 176, 176), (96, 96, 96), (0, 0, 0)]
    emblem = Canvas(240, 260)
    eagle(emblem, 8, 12, 2.24)
    write_gif(PICTURES / "orzel.gif", 240, 260, grey, emblem.levels(4))

    stamp = Canvas(300, 300)
    stamp.ellipse(150, 150, 146, 146)
    stamp.ellipse(150, 150, 140, 140, value=0)
    stamp.ellipse(150, 150, 104, 104)
    stamp.ellipse(150, 150, 100, 100, value=0)
    for i in range(48):  # the ring where the stamp's text goes
        a = 2 * math.pi * i / 48
        stamp.ellipse(150 + 122 * math.cos(a), 150 + 122 * math.sin(a), 3, 3)
    eagle(stamp, 95, 92, 1.1)
    blue = [(255, 255, 255), (190, 196, 220), (110, 120, 170), (40, 50, 120)]
    write_gif(PICTURES / "pieczec.gif", 300, 300, blue, stamp.levels(4))


# --------------------------------------------------------------------------------------------
# Designer field lists and design document
#
# In the text of an item "{" stands for "<" and "}" for ">": "{numer}" is the next free number
# of the field name on the page, "{left}" and "{top}" the place of the next new field,
# "{image_source}" a picture the user chooses.


def quoted(*values: str) -> str:
    return ",".join('"' + v + '"' for v in values)


def style_arguments(f: Field) -> str:
    return quoted(f.font, num(f.size) + "pt", f.align, mm(f.indent), "", f.line_height,
                  str(f.weight == "bold"), str(f.style == "italic"),
                  str(f.decoration == "underline"))


def item_lines(name: str, function: str, ident: str, position: str, czcionka: str,
               indent: str) -> list[str]:
    return [
        f"{indent}<item>",
        f"{indent}  <name>{escape(name)}</name>",
        f"{indent}  <function>{escape(function)}</function>",
        f"{indent}  <id>{escape(ident)}</id>",
        f"{indent}  <position>{escape(position)}</position>",
        f"{indent}  <czcionka>{escape(czcionka)}</czcionka>",
        f"{indent}</item>",
    ]


def data_fields() -> list[Field]:
    """Every data field of the delivered pages, once per path, in page order."""
    seen: dict[str, Field] = {}
    for t in TEMPLATES:
        for page in t.pages:
            for f in page.fields:
                if f.source == "xml" and f.wartosc not in seen:
                    seen[f.wartosc] = f
    return list(seen.values())


def data_item(f: Field, indent: str) -> list[str]:
    name = f.id.rpartition("_")[0]
    return item_lines(f.opis, quoted(name + "_{numer}", "xml", f.wartosc, f.opis), name,
                      quoted("{top}", "{left}", num(f.width), num(f.height)),
                      style_arguments(f), indent)


def data_group(path: str) -> list[str]:
    parts = path.split("/")[1:]
    if parts[:2] == ["uczen", "arkusz_ocen"]:
        sub = parts[2] if len(parts) > 3 else "dane ucznia"
        return ["arkusze ocen", sub]
    return [{"uczen": "Uczeń", "jednostka": "Szkoła", "klasa": "Klasa"}.get(parts[0], "Inne")]


def tree_lines(tree: dict, indent: str) -> list[str]:
    lines: list[str] = []
    for name, content in tree.items():
        if isinstance(content, Field):
            lines += data_item(content, indent)
        else:
            lines.append(f'{indent}<tree name="{escape(name)}">')
            lines += tree_lines(content, indent + "  ")
            lines.append(f"{indent}</tree>")
    return lines


def data_list_lines() -> list[str]:
    tree: dict = {}
    for f in data_fields():
        node = tree
        for group in data_group(f.wartosc):
            node = node.setdefault(group, {})
        node[f.wartosc] = f
    return ['<?xml version="1.0" encoding="UTF-8"?>', "<pola>", *tree_lines(tree, "  "),
            "</pola>"]


def fixed_list_lines() -> list[str]:
    text = Field("", "xsl", "text", 0, 0, 50, 5)
    dotted = Field("", "xsl", "text", 0, 0, 50, 5, size=10)
    items = [
        ("pole tekstowe", quoted("tekst_{numer}", "xsl", "text", "pole tekstowe", "pole tekstowe"),
         "tekst", quoted("{top}", "{left}", "{width}", "{height}"), style_arguments(text)),
        ("kropki", quoted("kropki_{numer}", "xsl", "text", "kropki", dots(50)), "kropki",
         quoted("{top}", "{left}", "{width}", "{height}"), style_arguments(dotted)),
        ("godło", 'AddPicture("orzel_{numer}","../../../pictures/orzel.gif","godło")', "orzel",
         quoted("{top}", "{left}", "24", "26"), ""),
        ("miejsce na pieczęć", 'AddPicture("pieczec_{numer}","../../../pictures/pieczec.gif",'
         '"pieczęć")', "pieczec", quoted("{top}", "{left}", "36", "36"), ""),
        ("obrazek z pliku", 'AddPicture("obrazek_{numer}","{image_source}","obrazek")',
         "obrazek", quoted("{top}", "{left}", "30", "30"), ""),
    ]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<pola>", '  <tree name="Pola stałe">']
    for item in items:
        lines += item_lines(*item, "    ")
    return lines + ["  </tree>", "</pola>"]


SAMPLES = {
    "imie_nazwisko": "Jan Kowalski",
    "pesel": "11221301234",
    "dzien_miesiac_urodzenia": "13 lutego",
    "rok_urodzenia": "2011",
    "miejscowosc_urodzenia": "Kraków",
    "wojewodztwo_urodzenia": "małopolskie",
    "nazwa_placowki1": "Szkoła Podstawowa nr 1",
    "nazwa_placowki2": "im. Marii Konopnickiej",
    "numer_szkoly": "1",
    "imie_szkoly": "Marii Konopnickiej",
    "dzien_miesiac_rady": "25 czerwca",
    "rok_rady": "2026",
    "miejscowosc": "Kraków",
    "miejscowosc_wystawienia": "Kraków",
    "wojewodztwo": "małopolskie",
    "rok_szkolny1": "2025",
    "rok_szkolny2": "2026",
    "dzien_miesiac_wystawienia": "26 czerwca",
    "rok_wystawienia": "2026",
    "ocena_zachowanie": "bardzo dobre",
}


def sample_value(path: str, opis: str) -> str:
    last = path.rsplit("/", 1)[-1]
    if last in SAMPLES:
        return SAMPLES[last]
    if "przedmiot" in last:
        return "matematyka"
    if "ocena" in last:
        return "bardzo dobry"
    return opis


def design_document_lines() -> list[str]:
    root: dict = {}
    for f in data_fields():
        node = root
        parts = f.wartosc.split("/")[1:]
        for part in parts[:-1]:
            node = node.setdefault(part, {})
        node.setdefault(parts[-1], sample_value(f.wartosc, f.opis))

    def element_lines(tree: dict, indent: str) -> list[str]:
        lines: list[str] = []
        for name, content in tree.items():
            if isinstance(content, dict):
                lines += [f"{indent}<{name}>", *element_lines(content, indent + "  "),
                          f"{indent}</{name}>"]
            else:
                lines.append(f"{indent}<{name}>{escape(content)}</{name}>")
        return lines

    return ['<?xml version="1.0" encoding="UTF-8"?>',
            '<?xml-stylesheet type="text/xsl" href="../../../szablony/pusty.xsl" ?>',
            '<swiadectwo wzor="" wzorArkusza="" czyGotowe="False">',
            *element_lines(root, "  "), "</swiadectwo>"]


def write_utf8(path: Path, lines: list[str]) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("utf-8"))


# --------------------------------------------------------------------------------------------


def main() -> None:
    write_text(SZABLONY / "header.tpl", HEADER_A4)
    write_text(SZABLONY / "headerA3.tpl", HEADER_A3)
    write_text(SZABLONY / "footer.tpl", FOOTER)
    write_text(SZABLONY / "pusty_szablon.tpl", HEADER_A4 + FOOTER)
    write_text(SZABLONY / "pusty_szablonA3.tpl", HEADER_A3 + FOOTER)
    write_text(SZABLONY / "pusty.xsl", HEADER_A4 + FOOTER)
    for t in TEMPLATES:
        for n, page in enumerate(t.pages, 1):
            write_text(SZABLONY / page_file(t.name, n), page.lines())
    write_text(SZABLONY / "szablony.ini", catalogue_lines())
    write_text(SZABLONY / "swiadparam.ini", parameter_lines())
    write_text(SZABLONY / "nazwyprzedmiotow.ini", subject_lines())
    write_utf8(SZABLONY / "pola_stale.xml", fixed_list_lines())
    write_utf8(SZABLONY / "pola_z_danymi.xml", data_list_lines())
    write_utf8(DATA / "projektowanie" / "projektowanie" / "projektowanie" / "projektowanie.xml",
               design_document_lines())
    draw_pictures()


if __name__ == "__main__":
    main()
