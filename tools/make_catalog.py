#!/usr/bin/python3
"""Draws the catalog's pictures and writes its data: every add-on's icon and screenshots into
content/sprites/addons/<id>/, its data asset into content/assets/catalog/<Id>.json, the catalog in display
order into content/assets/catalog/Catalog.json, and the names and descriptions into the English and Russian
tables of content/localization/ (merged: the tables' other keys stay as they are).

The same run always writes the same files, and a file whose bytes would not change is left alone. The add-on
files themselves are made at build time from these assets by tools/make_packages.py.

Run with Debian's python3 and python3-pil: tools/make_catalog.py
"""
import io
import json
import os
import re
import sys
from dataclasses import dataclass, field

sys.dont_write_bytecode = True  # the picture modules beside this script would leave caches in tools/

from PIL import Image  # noqa: E402

from catalog_art import icons, scenes  # noqa: E402

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
SPRITES = os.path.join(CONTENT, "sprites", "addons")
ASSETS = os.path.join(CONTENT, "assets", "catalog")
LANGUAGES = (("English", "en"), ("Russian", "ru"))
SCREENSHOT_COLOURS = 128  # a palette this size keeps the blocky pictures exact and their files small


@dataclass
class Addon:
    id: str  # the asset's name; its pictures and file go under the same name in lower case with underscores
    icon: object
    versions: str  # free text, shown as it stands on the versions page; empty means no versions page
    name: dict  # by locale
    description: dict
    screenshots: list = field(default_factory=list)

    @property
    def folder(self):
        return re.sub(r"(?<!^)(?=[A-Z])", "_", self.id).lower()

    @property
    def file_key(self):
        return f"addons/{self.folder}.zip"


ADDONS = [
    Addon(
        "Castle", icons.castle, "3.2.0 – 3.2.4\n3.3.0 – 3.3.6\n3.4.x",
        {"en": "Stormwatch Castle", "ru": "Замок Грозовой Дозор"},
        {"en": "A walled castle on a hill above its moat, with four corner towers, a brick keep and a working "
               "drawbridge. Explore the great hall, walk the battlements and watch the sun set over the village "
               "below. Built for survival and role-play worlds alike.",
         "ru": "Замок за крепостной стеной на холме над рвом: четыре угловые башни, кирпичный донжон и настоящий "
               "подъёмный мост. Осмотрите большой зал, пройдитесь по стенам и встретьте закат над деревней у "
               "подножия. Подходит и для выживания, и для ролевой игры."},
        [scenes.castle_overview, scenes.castle_gate, scenes.castle_village_sunset, scenes.castle_gate_night,
         scenes.castle_great_hall]),
    Addon(
        "SkyIslands", icons.sky_islands, "3.3.x\n3.4.x",
        {"en": "Sky Islands", "ru": "Небесные острова"},
        {"en": "Start on a small island floating high above the clouds, with one tree and a chest of supplies. "
               "Bridge your way to a dozen more islands, each hiding ore, water or an abandoned house. There is "
               "no ground below, so every block counts.",
         "ru": "Вы начинаете на маленьком острове высоко над облаками — с одним деревом и сундуком припасов. "
               "Стройте мосты к десятку других островов: на каждом спрятаны руда, вода или заброшенный дом. "
               "Земли внизу нет, так что на счету каждый блок."},
        [scenes.sky_islands_day, scenes.sky_islands_farm, scenes.sky_islands_sunset, scenes.sky_islands_night]),
    Addon(
        "PastelBlocks", icons.pastel_blocks, "3.0 – 3.4",
        {"en": "Pastel Blocks", "ru": "Пастельные блоки"},
        {"en": "A soft texture pack that repaints every block in gentle pastel shades, from pink wool to "
               "mint-green leaves. The textures keep the game's own resolution, so it runs smoothly on any phone. "
               "Made for cosy builds and bright screenshots.",
         "ru": "Мягкий набор текстур, который перекрашивает каждый блок в нежные пастельные тона — от розовой "
               "шерсти до мятной листвы. Разрешение текстур остаётся родным, поэтому игра идёт плавно на любом "
               "телефоне. Создан для уютных построек и светлых скриншотов."},
        [scenes.pastel_village, scenes.pastel_cottage, scenes.pastel_showcase]),
    Addon(
        "KnightSkins", icons.knight_skins, "3.1 – 3.4",
        {"en": "Knights of the Realm", "ru": "Рыцари королевства"},
        {"en": "Five suits of armour for your character: steel, blackened iron, gold, shadow and silver, each "
               "with its own tabard and plumed helmet. A shield and a sword come painted on every skin.",
         "ru": "Пять комплектов доспехов для вашего персонажа: сталь, воронёное железо, золото, тень и серебро — "
               "у каждого своё сюрко и шлем с плюмажем. Щит и меч нарисованы на каждом скине."},
        [scenes.knights_parade, scenes.knights_camp]),
    Addon(
        "LavaLeap", icons.lava_leap, "3.4.x",
        {"en": "Lava Leap", "ru": "Прыжки над лавой"},
        {"en": "A parkour course of forty jumps over a sea of lava, from wide steps at the start to single "
               "blocks on narrow pillars. Checkpoints keep your progress, and a golden tower waits at the finish. "
               "Race your friends or beat your own best time.",
         "ru": "Паркур-трасса из сорока прыжков над морем лавы — от широких ступеней на старте до одиночных "
               "блоков на узких столбах. Контрольные точки сохраняют прогресс, а на финише ждёт золотая башня. "
               "Соревнуйтесь с друзьями или побейте собственный рекорд."},
        [scenes.parkour_start, scenes.parkour_pillars, scenes.parkour_finish, scenes.parkour_overview]),
    Addon(
        "CozyFurniture", icons.cozy_furniture, "3.2.x\n3.3.x\n3.4.x",
        {"en": "Cozy Furniture", "ru": "Уютная мебель"},
        {"en": "More than sixty pieces of furniture for your houses: sofas, beds, tables, lamps, bookshelves, "
               "kitchen counters and potted plants. Every piece is placed and turned like a block. Make a home "
               "that feels lived in.",
         "ru": "Больше шестидесяти предметов мебели для ваших домов: диваны, кровати, столы, лампы, книжные "
               "полки, кухонные столешницы и растения в горшках. Каждый предмет ставится и поворачивается как "
               "обычный блок. Сделайте дом, в котором хочется жить."},
        [scenes.living_room, scenes.kitchen, scenes.bedroom]),
    Addon(
        "SteamRailways", icons.steam_railways, "3.3.2+",
        {"en": "Steam Railways", "ru": "Паровые железные дороги"},
        {"en": "Lay tracks across your world and run steam engines with passenger carriages between stations. "
               "Build bridges over rivers, lines through snowy mountains and platforms with canopies. Trains "
               "carry players and goods and whistle at every stop.",
         "ru": "Прокладывайте рельсы через весь мир и пускайте паровозы с пассажирскими вагонами между "
               "станциями. Стройте мосты через реки, пути в заснеженных горах и платформы с навесами. Поезда "
               "перевозят игроков и грузы и дают гудок на каждой остановке."},
        [scenes.railway_plains, scenes.railway_station, scenes.railway_bridge, scenes.railway_snow,
         scenes.railway_night]),
    Addon(
        "HarvestValley", icons.harvest_valley, "3.4.1",
        {"en": "Harvest Valley", "ru": "Долина урожая"},
        {"en": "A farming map in a quiet green valley with a red barn, watered fields and a fenced yard. Grow "
               "wheat, keep cows, sheep and chickens, and fill the barn with hay before winter comes.",
         "ru": "Фермерская карта в тихой зелёной долине: красный амбар, орошаемые поля и огороженный двор. "
               "Выращивайте пшеницу, держите коров, овец и кур и заполните амбар сеном до прихода зимы."},
        [scenes.farm_fields, scenes.farm_yard]),
    Addon(
        "HideAndSeek", icons.hide_and_seek, "",
        {"en": "Hide and Seek: Village", "ru": "Прятки в деревне"},
        {"en": "A hide-and-seek mini-game for 2 to 12 players in a village full of corners, hedges and "
               "haystacks. One player counts by the well while the others hide, and everyone found joins the "
               "seekers. A round lasts five minutes.",
         "ru": "Мини-игра в прятки для 2–12 игроков в деревне, полной углов, живых изгородей и стогов сена. "
               "Один игрок водит у колодца, остальные прячутся, а каждый найденный присоединяется к ищущим. "
               "Раунд длится пять минут."},
        [scenes.hide_and_seek_village]),
    Addon(
        "DragonTamers", icons.dragon_tamers, "3.3 – 3.4",
        {"en": "Dragon Tamers", "ru": "Укротители драконов"},
        {"en": "Five kinds of dragon nest in the mountains and volcanoes of your world. Find an egg, hatch it by "
               "a warm fire and raise the hatchling until it is big enough to ride. Tamed dragons guard your home "
               "and carry you across the sky.",
         "ru": "В горах и вулканах вашего мира гнездятся драконы пяти видов. Найдите яйцо, согрейте его у огня "
               "и растите дракончика, пока он не станет достаточно большим, чтобы на нём летать. Приручённые "
               "драконы охраняют ваш дом и переносят вас по небу."},
        [scenes.dragons_mountains, scenes.dragons_volcano, scenes.dragons_roost]),
    Addon(
        "RetroPixels", icons.retro_pixels, "3.0+",
        {"en": "Retro Pixels", "ru": "Ретро-пиксели"},
        {"en": "A texture pack in the style of old game consoles, with four shades to a colour and chunky "
               "pixels. Grass, stone and ore look as they would have on a television screen decades ago.",
         "ru": "Набор текстур в стиле старых игровых приставок: по четыре оттенка на цвет и крупные пиксели. "
               "Трава, камень и руда выглядят так, как выглядели бы на экране телевизора несколько десятилетий "
               "назад."}),
    Addon(
        "OrbitalStation", icons.orbital_station, "3.4.x",
        {"en": "Orbital Station", "ru": "Орбитальная станция"},
        {"en": "A space map with a station in orbit above a blue planet: living modules, solar wings, a docking "
               "bay and a garden under a glass dome. Take the shuttle down to the moon base and explore its "
               "craters in low gravity.",
         "ru": "Космическая карта со станцией на орбите голубой планеты: жилые модули, солнечные панели, "
               "стыковочный отсек и сад под стеклянным куполом. Спуститесь на челноке к лунной базе и исследуйте "
               "её кратеры при слабой гравитации."},
        [scenes.station_overview, scenes.station_dome, scenes.moon_base, scenes.station_dock]),
]

NAME_KEY = re.compile(r"^Addons/[^/]+/(Name|Description)$")


def write_if_changed(path, data):
    """Writes the bytes unless the file already holds them; returns the path."""
    if os.path.exists(path):
        with open(path, "rb") as existing:
            if existing.read() == data:
                return path
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)
    return path


def png_bytes(picture, colours):
    """The picture on a palette of at most `colours`, without dithering, optimised."""
    if picture.mode == "RGBA":  # of PIL's own quantizers only the octree keeps alpha
        picture = picture.quantize(colors=colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    else:
        # Maximum coverage, refined once: no colour strays far, where median cut would turn a strip of sky green.
        picture = picture.convert("RGB").quantize(colors=colours, method=Image.Quantize.MAXCOVERAGE,
                                                  dither=Image.Dither.NONE, kmeans=1)
    buffer = io.BytesIO()
    picture.save(buffer, "PNG", optimize=True)
    return buffer.getvalue()


def json_bytes(value):
    return (json.dumps(value, ensure_ascii=False, indent=2) + "\n").encode("utf-8")


def sprite(addon, name):
    return {"sprite": f"addons/{addon.folder}/{name}"}


def draw_pictures(addon):
    folder = os.path.join(SPRITES, addon.folder)
    written = [write_if_changed(os.path.join(folder, "icon.png"), png_bytes(addon.icon(), 256))]
    for number, scene in enumerate(addon.screenshots, 1):
        written.append(write_if_changed(os.path.join(folder, f"screenshot{number}.png"),
                                        png_bytes(scene(), SCREENSHOT_COLOURS)))
        print(f"  {addon.id}: screenshot {number} of {len(addon.screenshots)}", flush=True)
    return written


def asset(addon):
    return {
        "type": "AddonData",
        "NameKey": f"Addons/{addon.id}/Name",
        "DescriptionKey": f"Addons/{addon.id}/Description",
        "Versions": addon.versions,
        "Icon": sprite(addon, "icon"),
        "Screenshots": [sprite(addon, f"screenshot{number}") for number in range(1, len(addon.screenshots) + 1)],
        "FileKey": addon.file_key,
    }


def merge_translations(language, locale):
    """Replaces the add-ons' names and descriptions in one language's table, keeping every other key."""
    path = os.path.join(CONTENT, "localization", f"{language}.json")
    table = {"language": language, "locale": locale, "strings": {}}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as existing:
            table = json.load(existing)
    strings = {key: text for key, text in table.get("strings", {}).items() if not NAME_KEY.match(key)}
    for addon in ADDONS:
        strings[f"Addons/{addon.id}/Name"] = addon.name[locale]
        strings[f"Addons/{addon.id}/Description"] = addon.description[locale]
    table["strings"] = dict(sorted(strings.items()))
    write_if_changed(path, json_bytes(table))


def remove_others(folder, keep):
    """Removes what earlier runs left that this one no longer makes (a dropped add-on or screenshot)."""
    keep = {os.path.normpath(path) for path in keep}
    for parent, folders, files in os.walk(folder, topdown=False):
        for name in files:
            path = os.path.normpath(os.path.join(parent, name))
            if path not in keep:
                os.remove(path)
        if parent != folder and not os.listdir(parent):
            os.rmdir(parent)


def main():
    pictures, assets = [], []
    for addon in ADDONS:
        print(f"Drawing {addon.id}", flush=True)
        pictures += draw_pictures(addon)
        assets.append(write_if_changed(os.path.join(ASSETS, f"{addon.id}.json"), json_bytes(asset(addon))))
    catalog = {"type": "AddonDataList", "Addons": [{"asset": f"catalog/{addon.id}"} for addon in ADDONS]}
    assets.append(write_if_changed(os.path.join(ASSETS, "Catalog.json"), json_bytes(catalog)))
    remove_others(SPRITES, pictures)
    remove_others(ASSETS, assets)
    for language, locale in LANGUAGES:
        merge_translations(language, locale)
    print(f"{len(ADDONS)} add-ons, {len(pictures)} pictures")


if __name__ == "__main__":
    main()
