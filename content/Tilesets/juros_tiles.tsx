<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="juros_tiles" tilewidth="100" tileheight="100" tilecount="4" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="100" height="100" source="../Tiles/01_floor.svg"/>
 </tile>
 <tile id="1">
  <image width="100" height="100" source="../Tiles/02_floor_start.svg"/>
 </tile>
 <tile id="2">
  <image width="100" height="100" source="../Tiles/03_wall.svg"/>
 </tile>
 <tile id="3">
  <image width="100" height="100" source="../Tiles/04_wall_border.svg"/>
 </tile>
</tileset>
